#pragma once

#include <QVariant>
#include <QWidget>

#include <cmath>

namespace ornivel {

// The opacity a view that honours it (ImageView, without subviews) paints all of itself at, just
// as an opacity effect would show it, but without an effect's drawing of the view off screen on
// every change; 1 when none is set. Kept on the view, so that setting it needs nothing of its class.
class PaintOpacity {
public:
    static double of(const QWidget* view)
    {
        const QVariant value = view->property(kProperty);
        return value.isValid() ? value.toDouble() : 1.0;
    }

    static void set(QWidget* view, double opacity)
    {
        if (!(opacity < 1.0)) opacity = 1.0;
        if (std::abs(of(view) - opacity) < 1e-9) return;
        view->setProperty(kProperty, opacity < 1.0 ? QVariant(opacity) : QVariant());
        view->update();
    }

    // Subviews would paint at their own opacity, so a view with any goes through an effect.
    static bool isHonouredBy(const QWidget* view)
    {
        return view->inherits("ornivel::ImageView") && !view->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    }

private:
    static constexpr const char* kProperty = "ornivel.paintOpacity";
};

} // namespace ornivel

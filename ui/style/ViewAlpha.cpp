#include "ui/style/ViewAlpha.h"

#include "platform/kit/base/PaintOpacity.h"

#include <QGraphicsOpacityEffect>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace ornivel {

double ViewAlpha::alpha(const QWidget* view)
{
    if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(view->graphicsEffect())) return effect->opacity();
    return PaintOpacity::of(view);
}

void ViewAlpha::setAlpha(QWidget* view, double alpha)
{
    alpha = std::isfinite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 1.0;
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(view->graphicsEffect());
    // A view that paints itself at the alpha needs no effect, which draws the view off screen
    // first on every change.
    const bool paintsItself = alpha < 1.0 && PaintOpacity::isHonouredBy(view);
    PaintOpacity::set(view, paintsItself ? alpha : 1.0);
    if (alpha >= 1.0 || paintsItself) {
        if (effect) view->setGraphicsEffect(nullptr);
        return;
    }
    if (!effect) {
        effect = new QGraphicsOpacityEffect(view);
        view->setGraphicsEffect(effect);
    }
    effect->setOpacity(alpha);
}

} // namespace ornivel

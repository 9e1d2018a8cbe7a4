#pragma once

#include "platform/kit/base/Color.h"

#include <QImage>
#include <QWidget>

namespace ornivel {

// A blurred backdrop: what lies behind the view, drawn at `scale` of its resolution, blurred by
// `blurRadius` points and covered with `colorTint` at `colorTintAlpha`. Children draw above it.
class VisualEffectView : public QWidget {
    Q_OBJECT
public:
    // The settings the backdrop is drawn with; every change is one new effect.
    struct BlurEffect {
        Color colorTint;
        double colorTintAlpha = 0;
        double blurRadius = 0;
        double scale = 1;
        bool operator==(const BlurEffect&) const = default;
    };

    explicit VisualEffectView(QWidget* parent = nullptr);

    Color colorTint() const { return m_blurEffect.colorTint; }
    virtual void setColorTint(const Color& color);
    double colorTintAlpha() const { return m_blurEffect.colorTintAlpha; }
    virtual void setColorTintAlpha(double alpha);
    double blurRadius() const { return m_blurEffect.blurRadius; }
    virtual void setBlurRadius(double radius);
    double scale() const { return m_blurEffect.scale; }
    virtual void setScale(double scale);

    BlurEffect effect() const { return m_effect; }

    // A picture blurred by about radius pixels.
    static QImage blurred(const QImage& image, double radius);

    // Takes what lies behind the view again. It is taken outside painting (a widget cannot draw
    // its parent while it paints itself): after each change of the effect, size, place or
    // visibility, on the next turn of the event loop, or now through this call.
    void refreshBackdrop();
    QImage backdrop() const { return m_backdrop; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Hidden, what lies behind is not kept: it is taken again when shown.
    void hideEvent(QHideEvent* event) override;

private:
    void setEffect(const BlurEffect& effect);
    void scheduleRefresh();

    BlurEffect m_blurEffect;
    BlurEffect m_effect;
    QImage m_backdrop;
    bool m_capturing = false;
    bool m_refreshPending = false;
};

} // namespace ornivel

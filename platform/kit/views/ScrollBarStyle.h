#pragma once

#include <QProxyStyle>

namespace ornivel {

// Scroll bars as the screens want them: a slim rounded thumb in the palette's text colour over
// a track in the window colour, no arrow buttons, in light and dark alike. Everything else is
// the desktop style it wraps.
class ScrollBarStyle : public QProxyStyle {
    Q_OBJECT
public:
    static constexpr int kExtent = 8;
    static constexpr int kMinimumThumb = 32;

    using QProxyStyle::QProxyStyle;

    // Makes the application's style this one, once.
    static void install();

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr, const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget = nullptr) const override;
    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex* option, const QPoint& point,
                                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
};

} // namespace ornivel

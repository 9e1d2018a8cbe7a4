/*
 * Replaces the look and geometry of scroll bars in a Qt proxy style and leaves other controls to
 * the wrapped style. All geometry comes from subControlRect: hit testing asks it for the three
 * areas of the bar and painting asks it for the thumb, so what is drawn and what answers the mouse
 * stay the same.
 */
#include "platform/kit/views/ScrollBarStyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionSlider>

namespace ornivel {

void ScrollBarStyle::install()
{
    // A second call finds this style already in place and returns. QApplication takes ownership of
    // the style it is given.
    if (qobject_cast<ScrollBarStyle*>(QApplication::style())) return;
    QApplication::setStyle(new ScrollBarStyle);
}

int ScrollBarStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_ScrollBarExtent:
        return kExtent;
    case PM_ScrollBarSliderMin:
        return kMinimumThumb;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QRect ScrollBarStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                                     const QWidget* widget) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    // Worked along the bar: with a track of 400, values 0 to 600 and a page step of 200, the thumb
    // is 400 x 200 / 800 = 100. At position 300 it starts halfway along the 300 left over, at 150.
    if (control != CC_ScrollBar || !bar) return QProxyStyle::subControlRect(control, option, sub, widget);
    const QRect track = bar->rect;
    const bool horizontal = bar->orientation == Qt::Horizontal;
    const int length = horizontal ? track.width() : track.height();
    // Widened to 64 bits because the difference of two ints, and the product of length and page
    // step below, can overflow an int.
    const qint64 range = qint64(bar->maximum) - bar->minimum;
    int thumb = length;
    if (range > 0) thumb = int(std::max<qint64>(kMinimumThumb, qint64(length) * bar->pageStep / (range + bar->pageStep)));
    // A track shorter than kMinimumThumb is filled by the thumb, which keeps length - thumb from
    // going negative.
    thumb = std::min(thumb, length);
    const int start = sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition, length - thumb, bar->upsideDown);
    const QRect slider = horizontal ? QRect(track.left() + start, track.top(), thumb, track.height())
                                    : QRect(track.left(), track.top() + start, track.width(), thumb);
    switch (sub) {
    case SC_ScrollBarSlider:
        return slider;
    case SC_ScrollBarGroove:
        return track;
    case SC_ScrollBarSubPage:
        return horizontal ? QRect(track.left(), track.top(), start, track.height())
                          : QRect(track.left(), track.top(), track.width(), start);
    case SC_ScrollBarAddPage:
        // QRect::right() is the last pixel inside, so this area begins one past it. A thumb at 150
        // to 249 in a track of 0 to 399 leaves 250 to 399, which is 150 wide.
        return horizontal ? QRect(slider.right() + 1, track.top(), track.right() - slider.right(), track.height())
                          : QRect(track.left(), slider.bottom() + 1, track.width(), track.bottom() - slider.bottom());
    default:
        return {}; // no arrow buttons
    }
}

QStyle::SubControl ScrollBarStyle::hitTestComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                                         const QPoint& point, const QWidget* widget) const
{
    if (control != CC_ScrollBar) return QProxyStyle::hitTestComplexControl(control, option, point, widget);
    for (SubControl sub : {SC_ScrollBarSlider, SC_ScrollBarSubPage, SC_ScrollBarAddPage})
        if (subControlRect(control, option, sub, widget).contains(point)) return sub;
    return SC_None;
}

void ScrollBarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                        const QWidget* widget) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    painter->save();
    painter->fillRect(bar->rect, bar->palette.color(QPalette::Window));
    if (bar->maximum > bar->minimum) {
        const bool active = bar->state & (State_MouseOver | State_Sunken);
        QColor thumb = bar->palette.color(QPalette::WindowText);
        thumb.setAlphaF(active ? 0.55 : 0.32);
        // The inset thins the thumb inside its hit area: across a bar 8 wide it leaves 5, and the
        // radius of 2.5 rounds the ends fully.
        const QRectF slider = QRectF(subControlRect(control, option, SC_ScrollBarSlider, widget)).adjusted(1.5, 1.5, -1.5, -1.5);
        const double radius = std::min(slider.width(), slider.height()) / 2;
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(thumb);
        painter->drawRoundedRect(slider, radius, radius);
    }
    painter->restore();
}

} // namespace ornivel

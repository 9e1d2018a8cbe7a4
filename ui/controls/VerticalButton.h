#pragma once

#include "platform/kit/views/Button.h"

namespace ornivel {

// A button with its image above its title, `padding` apart; it sizes itself to fit both.
class VerticalButton : public Button {
    Q_OBJECT
public:
    static constexpr double kDefaultPadding = 20;

    using Button::Button;

    double padding() const { return m_padding; }
    void setPadding(double padding);

    // The size of the two stacked: the wider of them across, both and the padding down, each
    // rounded up to whole points.
    static QSize intrinsicSize(const QSizeF& titleSize, const QSizeF& imageSize, double padding);
    // The title's and the image's own sizes; empty when there is none.
    QSizeF titleFittingSize() const;
    QSizeF imageFittingSize() const;

    QSize sizeHint() const override;
    QRectF imageRect(const QRectF& content) const override;
    QRectF titleRect(const QRectF& content) const override;

private:
    double m_padding = kDefaultPadding;
};

} // namespace ornivel

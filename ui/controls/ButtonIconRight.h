#pragma once

#include "platform/kit/views/Button.h"

namespace ornivel {

// A button that draws its image after its title instead of before it.
class ButtonIconRight : public Button {
    Q_OBJECT
public:
    using Button::Button;

    QRectF imageRect(const QRectF& content) const override;
    QRectF titleRect(const QRectF& content) const override;
};

} // namespace ornivel

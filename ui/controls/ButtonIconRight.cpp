/*
 * Swaps the plain button's image and title within the span they cover together; each override
 * starts from the base class's rectangles, not from the other override.
 */
#include "ui/controls/ButtonIconRight.h"

namespace ornivel {

QRectF ButtonIconRight::imageRect(const QRectF& content) const
{
    QRectF image = Button::imageRect(content);
    // With the plain image at 0 to 20 and title at 24 to 84, the image moves to 64 to 84 and the
    // title to 0 to 60, so the gap of 4 stays.
    image.moveLeft(Button::titleRect(content).right() - image.width());
    return image;
}

QRectF ButtonIconRight::titleRect(const QRectF& content) const
{
    QRectF title = Button::titleRect(content);
    if (currentImage().isNull()) return title;
    title.moveLeft(Button::imageRect(content).left());
    return title;
}

} // namespace ornivel

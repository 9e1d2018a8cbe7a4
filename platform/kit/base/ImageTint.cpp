/*
 * Recolours a picture through its alpha; a null picture or an invalid colour gives the picture
 * back unchanged.
 */
#include "platform/kit/base/ImageTint.h"

#include <QPainter>

namespace ornivel {

QImage ImageTint::tinted(const QImage& image, const QColor& color)
{
    if (image.isNull() || !color.isValid()) return image;
    QImage out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&out);
    // SourceIn scales the fill by the alpha already there, so transparent pixels stay transparent
    // and soft edges stay soft.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(out.rect(), color);
    painter.end();
    return out;
}

} // namespace ornivel

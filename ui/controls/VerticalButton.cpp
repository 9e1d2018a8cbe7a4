/*
 * Stacks a button's image above its title and works out the size that needs. The size hint and
 * both rectangles measure through the same two fitting sizes and the same padding, so what is
 * drawn agrees with the size asked for. When the title or the image is missing, the base Button's
 * own layout applies.
 */
#include "ui/controls/VerticalButton.h"

#include <cmath>

namespace ornivel {

void VerticalButton::setPadding(double padding)
{
    m_padding = padding;
    // The size hint includes the padding, so layouts have to ask for it again; a repaint alone
    // would keep the old size.
    updateGeometry();
    update();
}

QSize VerticalButton::intrinsicSize(const QSizeF& titleSize, const QSizeF& imageSize, double padding)
{
    // A title of 50.2 x 17 and an image of 24 x 24 with padding 20 give 51 x 61.
    return QSize(int(std::ceil(std::max(titleSize.width(), imageSize.width()))),
                 int(std::ceil(titleSize.height() + imageSize.height() + padding)));
}

QSizeF VerticalButton::titleFittingSize() const
{
    const QString title = currentTitle();
    return title.isEmpty() ? QSizeF() : QSizeF(fontMetrics().size(Qt::TextSingleLine, title));
}

QSizeF VerticalButton::imageFittingSize() const
{
    const Image image = currentImage();
    return image.isNull() ? QSizeF() : image.size();
}

QSize VerticalButton::sizeHint() const
{
    if (currentTitle().isEmpty() || currentImage().isNull()) return Button::sizeHint();
    return intrinsicSize(titleFittingSize(), imageFittingSize(), m_padding);
}

// Image and title stacked and centred as one block; mirrored layouts give the same picture.
QRectF VerticalButton::imageRect(const QRectF& content) const
{
    if (currentTitle().isEmpty() || currentImage().isNull()) return Button::imageRect(content);
    const QSizeF image = imageFittingSize();
    const QSizeF title = titleFittingSize();
    // In content 100 high starting at 0, 24 of image, 20 of padding and 16 of title make 60: the
    // image starts at 20 and the title at 64.
    const double top = content.center().y() - (image.height() + m_padding + title.height()) / 2.0;
    return QRectF(content.center().x() - image.width() / 2.0, top, image.width(), image.height());
}

QRectF VerticalButton::titleRect(const QRectF& content) const
{
    if (currentTitle().isEmpty() || currentImage().isNull()) return Button::titleRect(content);
    const QSizeF title = titleFittingSize();
    const QRectF image = imageRect(content);
    // A title wider than the content is narrowed to it; heights are not limited.
    const double width = std::min(title.width(), content.width());
    return QRectF(content.center().x() - width / 2.0, image.bottom() + m_padding, width, title.height());
}

} // namespace ornivel

/*
 * Shows one picture that fills the cell. The callback from completionFor() leads into
 * didLoadImage(), and prepareForReuse() empties the cell before it serves another item.
 */
#include "ui/controls/ImageCell.h"

#include "platform/core/Diagnostics.h"
#include "platform/core/ImageFitting.h"
#include "platform/kit/views/ImageView.h"

#include <QPointer>
#include <QVBoxLayout>

namespace ornivel {

ImageCell::ImageCell(QWidget* parent) : CollectionViewCell(parent), m_imageView(new ImageView(this))
{
    setAccessibleName(tr("Picture"));
    m_imageView->setObjectName(QStringLiteral("imageView"));
    m_imageView->setContentMode(ContentMode::ScaleAspectFill);
    auto* pin = new QVBoxLayout(this);
    pin->setContentsMargins(0, 0, 0, 0);
    pin->addWidget(m_imageView);
}

void ImageCell::didLoadImage(const Image& image, const std::optional<QString>& error)
{
    // A 1000 by 500 picture is reduced to 250 by 125 before it is kept. A null image skips the
    // scaling and clears the view.
    m_imageView->setImage(image.isNull() ? Image() : ImageFitting::scaledToFit(image, kMaxImageSide, kMaxImageSide));
    if (error) Diagnostics::log(QStringLiteral("didLoadImage(_:error:)"), *error);
}

ImageCell::LoadCompletion ImageCell::completionFor(ImageCell* cell)
{
    // QPointer turns null when the cell is destroyed, so the check has to happen when the callback
    // runs. A null cell passed in gives a callback that does nothing.
    QPointer<ImageCell> weak(cell);
    return [weak](const Image& image, const std::optional<QString>& error) {
        if (weak) weak->didLoadImage(image, error);
    };
}

void ImageCell::prepareForReuse()
{
    CollectionViewCell::prepareForReuse();
    m_imageView->setImage(Image());
}

} // namespace ornivel

#include "data/storage/UpscaledPicture.h"

#include "data/storage/TransientFolder.h"
#include "platform/core/ImageIntegrity.h"

#include <QFile>
#include <QImageReader>

namespace ornivel {

std::optional<UpscaledPicture> UpscaledPicture::read(const QString& path, std::shared_ptr<const TransientFolder> folder)
{
    const Image thumbnail = Image::fromFile(path, QSize(kThumbnailSide, kThumbnailSide), Qt::KeepAspectRatioByExpanding);
    if (thumbnail.isNull()) return std::nullopt;
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    UpscaledPicture picture;
    picture.m_path = path;
    picture.m_pixelSize = reader.transformation() & QImageIOHandler::TransformationRotate90 ? stored.transposed() : stored;
    picture.m_thumbnail = thumbnail;
    picture.m_folder = std::move(folder);
    return picture;
}

Image UpscaledPicture::fitting(const QSize& box) const
{
    return Image::fromFile(m_path, box, Qt::KeepAspectRatio);
}

Image UpscaledPicture::full() const
{
    return Image::fromFile(m_path);
}

std::optional<PhotoManager::EncodedImage> UpscaledPicture::encoded(const std::optional<QString>& saveImageFormat) const
{
    const bool jpeg = saveImageFormat == QStringLiteral("jpg");
    QImageReader reader(m_path);
    reader.setAutoTransform(true);
    const QByteArray format = reader.format();
    const bool upright = reader.transformation() == QImageIOHandler::TransformationNone;
    if (upright && format == (jpeg ? "jpeg" : "png")) {
        QFile file(m_path);
        QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        // Saved as it came: no decoding, no second encoding, nothing lost.
        if (!bytes.isEmpty() && !ImageIntegrity::incompleteness(bytes, format))
            return PhotoManager::EncodedImage{std::move(bytes), jpeg ? QStringLiteral("jpg") : QStringLiteral("png")};
    }
    const Image picture = full();
    if (picture.isNull()) return std::nullopt;
    return PhotoManager::encode(picture, saveImageFormat);
}

} // namespace ornivel

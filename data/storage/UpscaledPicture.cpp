#include "data/storage/UpscaledPicture.h"

#include "data/storage/TransientFolder.h"
#include "platform/core/ImageIntegrity.h"
#include "platform/core/JpegEncoding.h"
#include "platform/core/PictureMemory.h"

#include <QFile>
#include <QIODevice>
#include <QImageReader>
#include <QImageWriter>

namespace ornivel {

std::optional<UpscaledPicture> UpscaledPicture::read(const QString& path, std::shared_ptr<const TransientFolder> folder,
                                                    PictureMemory* memory)
{
    const QSize box(kThumbnailSide, kThumbnailSide);
    PictureMemory own;
    const Image thumbnail = Image::fromFile(path, box, Qt::KeepAspectRatioByExpanding, memory ? *memory : own);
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

// Decoded on worker threads: the whole picture goes into memory of its own, given back to the
// system with the picture, since a block freed to the allocator stays in that thread's arena.
Image UpscaledPicture::fitting(const QSize& box) const
{
    PictureMemory memory;
    return Image::fromFile(m_path, box, Qt::KeepAspectRatio, memory);
}

Image UpscaledPicture::full() const
{
    PictureMemory memory;
    return Image::fromFile(m_path, memory);
}

std::optional<PhotoManager::WrittenImage> UpscaledPicture::saving(const std::optional<QString>& saveImageFormat,
                                                                  std::shared_ptr<PictureMemory> memory) const
{
    if (m_path.isEmpty() || !QImageReader(m_path).canRead()) return std::nullopt;
    const bool jpeg = saveImageFormat == QStringLiteral("jpg");
    auto write = [picture = *this, jpeg, memory = std::move(memory)](QIODevice& out) {
        if (memory) return picture.write(out, jpeg, *memory);
        PictureMemory own;
        return picture.write(out, jpeg, own);
    };
    return PhotoManager::WrittenImage{std::move(write), jpeg ? QStringLiteral("jpg") : QStringLiteral("png")};
}

bool UpscaledPicture::write(QIODevice& out, bool jpeg, PictureMemory& memory) const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly) || file.size() <= 0) return false;
    {
        QImageReader reader(&file);
        reader.setAutoTransform(true);
        const QByteArray format = reader.format();
        const bool upright = reader.transformation() == QImageIOHandler::TransformationNone;
        const uchar* mapped = upright && format == (jpeg ? "jpeg" : "png") ? file.map(0, file.size()) : nullptr;
        if (mapped) {
            const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), qsizetype(file.size()));
            // Saved as it came: no decoding, no second encoding, nothing lost.
            const bool whole = !ImageIntegrity::incompleteness(bytes, format);
            const bool written = whole && out.write(bytes) == bytes.size();
            file.unmap(const_cast<uchar*>(mapped));
            if (whole) return written;
        }
    }
    const Image picture = Image::fromFile(m_path, memory);
    if (picture.isNull()) return false;
    // Encoded as PhotoManager::encode does (JPEG at quality 1.0), only into the file.
    if (jpeg) return JpegEncoding::write(picture.oriented(), out, 100);
    QImageWriter writer(&out, "PNG");
    return writer.write(picture.oriented());
}

} // namespace ornivel

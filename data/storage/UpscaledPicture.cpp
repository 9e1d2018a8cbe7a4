/*
 * Holds one upscaled picture either as a file or as bytes in memory, and decodes it at the size
 * asked for. read() and hold() build a picture with its thumbnail and upright size, and decoded()
 * then hides which source is used. Saving is split in two: saving() picks the format and returns a
 * writer, and write() later copies the original bytes or encodes the decoded picture.
 */
#include "data/storage/UpscaledPicture.h"

#include "data/storage/TransientFolder.h"
#include "platform/core/ImageIntegrity.h"
#include "platform/core/JpegEncoding.h"
#include "platform/core/PictureMemory.h"

#include <QBuffer>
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
    // The thumbnail covers the box instead of fitting inside it: scaled this way, 1440 by 720
    // becomes 288 by 144.
    const Image thumbnail = Image::fromFile(path, box, Qt::KeepAspectRatioByExpanding, memory ? *memory : own);
    if (thumbnail.isNull()) return std::nullopt;
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    UpscaledPicture picture;
    picture.m_path = path;
    // The reader reports the size before its transformation. The 90 degree bit is also set in the
    // 270 degree and mirrored quarter turns, so each of these swaps the sides: 4000 by 3000
    // becomes 3000 by 4000.
    picture.m_pixelSize = reader.transformation() & QImageIOHandler::TransformationRotate90 ? stored.transposed() : stored;
    picture.m_thumbnail = thumbnail;
    picture.m_folder = std::move(folder);
    return picture;
}

std::optional<UpscaledPicture> UpscaledPicture::hold(QByteArray bytes, const QString& name, FileNotWritten notStored,
                                                    PictureMemory* memory)
{
    // An empty name would make the held picture count as null, since isNull() and saving() look at
    // m_path alone.
    if (name.isEmpty()) return std::nullopt;
    UpscaledPicture picture;
    picture.m_path = name;
    // Set before decoded() is called, which reads from the path when there are no bytes. Copies of
    // the picture share this one buffer.
    picture.m_bytes = std::make_shared<const QByteArray>(std::move(bytes));
    PictureMemory own;
    picture.m_thumbnail = picture.decoded(QSize(kThumbnailSide, kThumbnailSide), Qt::KeepAspectRatioByExpanding, memory ? *memory : own);
    if (picture.m_thumbnail.isNull()) return std::nullopt;
    QBuffer buffer;
    buffer.setData(*picture.m_bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    picture.m_pixelSize = reader.transformation() & QImageIOHandler::TransformationRotate90 ? stored.transposed() : stored;
    picture.m_notStored = std::move(notStored);
    return picture;
}

Image UpscaledPicture::decoded(const QSize& box, Qt::AspectRatioMode mode, PictureMemory& memory) const
{
    if (m_bytes) return Image::fromData(*m_bytes, box, mode, memory);
    // An empty box, as full() passes, asks for the picture unscaled.
    if (box.isEmpty()) return Image::fromFile(m_path, memory);
    return Image::fromFile(m_path, box, mode, memory);
}

// Decoded on worker threads: the whole picture goes into memory of its own, given back to the
// system with the picture, since a block freed to the allocator stays in that thread's arena.
Image UpscaledPicture::fitting(const QSize& box) const
{
    PictureMemory memory;
    return decoded(box, Qt::KeepAspectRatio, memory);
}

Image UpscaledPicture::full() const
{
    PictureMemory memory;
    return decoded(QSize(), Qt::KeepAspectRatio, memory);
}

std::optional<PhotoManager::WrittenImage> UpscaledPicture::saving(const std::optional<QString>& saveImageFormat,
                                                                  std::shared_ptr<PictureMemory> memory) const
{
    if (m_path.isEmpty()) return std::nullopt;
    if (!m_bytes && !QImageReader(m_path).canRead()) return std::nullopt;
    // Only exactly "jpg" gives a JPEG; an absent format or another text gives PNG.
    const bool jpeg = saveImageFormat == QStringLiteral("jpg");
    // The writer may run after this object is gone, so it keeps its own copy of the picture, which
    // also holds the folder or the bytes, and its share of the memory.
    auto write = [picture = *this, jpeg, memory = std::move(memory)](QIODevice& out) {
        if (memory) return picture.write(out, jpeg, *memory);
        PictureMemory own;
        return picture.write(out, jpeg, own);
    };
    return PhotoManager::WrittenImage{std::move(write), jpeg ? QStringLiteral("jpg") : QStringLiteral("png")};
}

// Tries to pass the original bytes on, and decodes and encodes only when they are of the other
// format, need turning or are incomplete. False means that reading, decoding or writing failed.
bool UpscaledPicture::write(QIODevice& out, bool jpeg, PictureMemory& memory) const
{
    if (m_bytes) {
        QBuffer buffer;
        buffer.setData(*m_bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        reader.setAutoTransform(true);
        // Saved as it came: no decoding, no second encoding, nothing lost.
        if (reader.transformation() == QImageIOHandler::TransformationNone && reader.format() == (jpeg ? "jpeg" : "png")
            && !ImageIntegrity::incompleteness(*m_bytes, reader.format()))
            return out.write(*m_bytes) == m_bytes->size();
    } else {
        QFile file(m_path);
        if (!file.open(QIODevice::ReadOnly) || file.size() <= 0) return false;
        QImageReader reader(&file);
        reader.setAutoTransform(true);
        const QByteArray format = reader.format();
        const bool upright = reader.transformation() == QImageIOHandler::TransformationNone;
        // Mapped only when the bytes could be used as they are; a mapping that fails falls through
        // to decoding.
        const uchar* mapped = upright && format == (jpeg ? "jpeg" : "png") ? file.map(0, file.size()) : nullptr;
        if (mapped) {
            // This array only points into the mapping, so it must not be used once the file is
            // unmapped.
            const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), qsizetype(file.size()));
            // Saved as it came: no decoding, no second encoding, nothing lost.
            const bool whole = !ImageIntegrity::incompleteness(bytes, format);
            const bool written = whole && out.write(bytes) == bytes.size();
            file.unmap(const_cast<uchar*>(mapped));
            // A whole file ends here even if its write failed, since encoding next would add a
            // second picture after whatever bytes were already written.
            if (whole) return written;
        }
    }
    const Image picture = decoded(QSize(), Qt::KeepAspectRatio, memory);
    if (picture.isNull()) return false;
    // Encoded as PhotoManager::encode does (JPEG at quality 1.0), only into the file.
    if (jpeg) return JpegEncoding::write(picture.oriented(), out, 100);
    QImageWriter writer(&out, "PNG");
    return writer.write(picture.oriented());
}

} // namespace ornivel

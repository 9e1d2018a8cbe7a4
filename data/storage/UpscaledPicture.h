#pragma once

#include "data/storage/PhotoManager.h"
#include "platform/core/Image.h"

#include <QSize>
#include <QString>

#include <memory>
#include <optional>

namespace ornivel {

class PictureMemory;
class TransientFolder;

// One picture of a batch upscale's reply, kept as the file it was unpacked to rather than
// decoded: a thumbnail decoded once, every other size read from the file when a view asks for
// it, the full size only to save. The reply's folder goes with the last picture that holds it.
// Copies share the file; the decoding operations may run on any thread.
class UpscaledPicture {
public:
    // The thumbnail covers this box (device pixels): a strip cell of the results at scale 2.
    static constexpr int kThumbnailSide = 144;

    UpscaledPicture() = default;

    // The picture in the file, with its thumbnail; none when the file holds no whole picture.
    // The whole picture the thumbnail is made from is decoded into memory, one that the pictures
    // of a reply share, or without one into memory of its own.
    static std::optional<UpscaledPicture> read(const QString& path, std::shared_ptr<const TransientFolder> folder,
                                               PictureMemory* memory = nullptr);

    bool isNull() const { return m_path.isEmpty(); }
    QString path() const { return m_path; }
    QSize pixelSize() const { return m_pixelSize; } // upright
    Image thumbnail() const { return m_thumbnail; }

    // Decoded to fit within box (device pixels), upright; at most the full size.
    Image fitting(const QSize& box) const;
    Image full() const;
    // What saving writes under PhotoManager's format rule, written straight into the new file:
    // the file's own bytes when they already are a whole, upright picture of that format, else
    // the full picture, decoded only then and encoded as it is written; none when the file no
    // longer reads. The picture is decoded into memory, one that pictures saved one after another
    // share, or without one into memory of its own, given back to the system once it is written.
    std::optional<PhotoManager::WrittenImage> saving(const std::optional<QString>& saveImageFormat,
                                                     std::shared_ptr<PictureMemory> memory = nullptr) const;

    bool operator==(const UpscaledPicture& other) const { return m_path == other.m_path; }

private:
    bool write(QIODevice& out, bool jpeg, PictureMemory& memory) const;

    QString m_path;
    QSize m_pixelSize;
    Image m_thumbnail;
    std::shared_ptr<const TransientFolder> m_folder;
};

} // namespace ornivel

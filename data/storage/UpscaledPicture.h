#pragma once

#include "data/storage/FileNotWritten.h"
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
// Copies share the file; the decoding operations may run on any thread. A picture whose file
// could not be written (a full disk) is held in memory instead and read from there alike.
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

    // The picture in bytes that could not be written to a file, held in memory under its name in
    // the reply, with why it is not on disk; none when the bytes hold no whole picture.
    static std::optional<UpscaledPicture> hold(QByteArray bytes, const QString& name, FileNotWritten notStored,
                                               PictureMemory* memory = nullptr);

    bool isNull() const { return m_path.isEmpty(); }
    // Why this picture is held in memory and not in a file; none for one in its file.
    const std::optional<FileNotWritten>& notStored() const { return m_notStored; }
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

    bool operator==(const UpscaledPicture& other) const { return m_path == other.m_path && m_bytes == other.m_bytes; }

private:
    bool write(QIODevice& out, bool jpeg, PictureMemory& memory) const;
    Image decoded(const QSize& box, Qt::AspectRatioMode mode, PictureMemory& memory) const;

    QString m_path;
    QSize m_pixelSize;
    Image m_thumbnail;
    std::shared_ptr<const TransientFolder> m_folder;
    std::shared_ptr<const QByteArray> m_bytes; // the picture, when it is held in memory
    std::optional<FileNotWritten> m_notStored;
};

} // namespace ornivel

#pragma once

#include <QString>
#include <QUrl>

#include <memory>

class QFile;

namespace ornivel {

// The fetched videos in a folder, one file per address (named by a hash of it, so no address can
// steer the path). A video is fetched into a working file of its own and becomes the address's
// file only once whole. The working files count towards the size limit; past it the videos played
// longest ago go first.
class VideoCache {
public:
    VideoCache(QString folder, qint64 maxVideoBytes, qint64 sizeLimit);

    QString pathFor(const QUrl& url) const;
    // A working file for one fetch, in the cache's folder, named apart from every other.
    QString newWorkingPath() const;

    // The cached video of the address, open for reading: a regular file within the video cap,
    // links followed; null when there is none. Something else in its place is set aside.
    std::unique_ptr<QFile> open(const QUrl& url) const;
    // Makes a whole fetched working file the address's video; false when it cannot be moved there.
    bool adopt(const QUrl& url, const QString& workingPath);

    qint64 maxVideoBytes() const { return m_maxVideoBytes; }

private:
    void trim(const QString& keep);

    QString m_folder;
    qint64 m_maxVideoBytes;
    qint64 m_limit;
};

} // namespace ornivel

#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace ornivel {

// The file a reply's body is written to as it arrives, so that the body is never held in memory
// whole. Every write is checked, so a full disk is a failure, never a shorter file. The file goes
// again unless it is kept: when the request fails, is cancelled, or its session ends first.
class ReplyFile {
public:
    explicit ReplyFile(QString path);
    ~ReplyFile();
    ReplyFile(const ReplyFile&) = delete;
    ReplyFile& operator=(const ReplyFile&) = delete;

    // Creates the file (and its folder), or empties the file already there.
    bool open();
    bool append(const QByteArray& bytes);
    // Closes the file and leaves it where it is.
    void keep();
    // Closes and removes the file.
    void discard();

    const QString& path() const { return m_path; }
    qint64 size() const { return m_size; }
    QString errorString() const { return m_file.errorString(); }

    // Whether the disk that holds the file's folder has room for that many more bytes; true when
    // the free space cannot be told.
    bool hasRoomFor(qint64 bytes) const;

private:
    QString m_path;
    QFile m_file;
    qint64 m_size = 0;
    bool m_kept = false;
};

} // namespace ornivel

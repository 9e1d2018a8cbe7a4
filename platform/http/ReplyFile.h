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

    // How large the file may grow: what is free on the disk that holds its folder, less reserve
    // bytes (negative: a reserve of 1% of the disk, between 64 MiB and 1 GiB), so that the disk
    // is never filled; unbounded when the free space cannot be told.
    qint64 room(qint64 reserve = -1) const;

private:
    QString m_path;
    QFile m_file;
    qint64 m_size = 0;
    bool m_kept = false;
};

} // namespace ornivel

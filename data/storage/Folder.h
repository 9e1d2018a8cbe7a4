#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace ornivel {

// A handle of one folder on disk for the app's file services. Every name given to it must be one
// plain path component (no separator, not "." or "..", no control character, at most 255 bytes);
// other names are refused, so nothing reaches outside the folder.
class Folder {
public:
    explicit Folder(QString path);

    const QString& path() const { return m_path; }
    bool exists() const;
    static bool isPlainName(const QString& name);
    // The order files() lists names in: runs of digits by value, the rest by code point ("x_2" < "x_10").
    static bool naturalLess(const QString& a, const QString& b);
    // Removes the entry at path itself: a folder with all it holds, a file, or a link without
    // what it points to. False when nothing was removed.
    static bool removeEntry(const QString& path);

    // The existing subfolder, or none.
    std::optional<Folder> subfolder(const QString& name) const;
    // The subfolder, created with any missing parents when needed; an existing one is reused.
    std::optional<Folder> createSubfolder(const QString& name) const;
    // Writes the file atomically, replacing one of that name; its path, or none on failure.
    std::optional<QString> createFile(const QString& name, const QByteArray& data) const;
    // Like createFile, but an existing file of that name is given back unchanged.
    std::optional<QString> createFileIfMissing(const QString& name, const QByteArray& data) const;
    // The paths of the folder's own files (no subfolders, no names starting with "."), in
    // natural order ("x_2" before "x_10").
    QStringList files() const;

private:
    std::optional<QString> childPath(const QString& name) const;

    QString m_path;
};

} // namespace ornivel

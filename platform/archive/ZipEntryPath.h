#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace ornivel {

// The relative path an archive entry asks for, accepted only when it cannot leave the folder it is
// unpacked into: no absolute path, no drive letter, no backslash, no "." or ".." component, no empty
// component, no control character, and bounded lengths.
class ZipEntryPath {
public:
    static constexpr int maxComponentBytes = 255;
    static constexpr int maxPathBytes = 4096;

    // Parses an entry name; none when the name is unsafe. A trailing "/" marks a folder entry.
    static std::optional<ZipEntryPath> parse(const QString& entryName);

    const QStringList& components() const { return m_components; }
    bool isDirectory() const { return m_directory; }
    // The components joined with "/", without a trailing separator.
    QString relativePath() const { return m_components.join(QLatin1Char('/')); }

private:
    ZipEntryPath(QStringList components, bool directory)
        : m_components(std::move(components)), m_directory(directory) {}

    QStringList m_components;
    bool m_directory = false;
};

} // namespace ornivel

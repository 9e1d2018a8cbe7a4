#include "tools/standin/AssetFolder.h"

#include <QDir>
#include <QFileInfo>

namespace ornivel::standin {

AssetFolder::AssetFolder(QString root) : m_root(std::move(root)) {}

AssetFolder::Result AssetFolder::find(const QString& relativePath) const
{
    if (m_root.isEmpty()) return {};
    if (relativePath.isEmpty() || relativePath.contains(QLatin1Char('\\')) || relativePath.contains(QChar(0)))
        return {Lookup::Refused, {}};
    const QStringList segments = relativePath.split(QLatin1Char('/'));
    for (const QString& segment : segments) {
        if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String(".."))
            return {Lookup::Refused, {}};
    }

    const QString root = QFileInfo(m_root).canonicalFilePath();
    if (root.isEmpty()) return {};
    const QFileInfo candidate(root + QLatin1Char('/') + relativePath);
    if (!candidate.exists()) return {};
    // Links are followed, and what they lead to must still lie inside the folder.
    const QString resolved = candidate.canonicalFilePath();
    if (!resolved.startsWith(root + QLatin1Char('/'))) return {Lookup::Refused, {}};
    if (!QFileInfo(resolved).isFile()) return {};
    return {Lookup::Found, resolved};
}

} // namespace ornivel::standin

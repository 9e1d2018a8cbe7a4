#pragma once

#include "data/storage/UUIDProvider.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QStandardPaths>
#include <QStringList>

#include <deque>

namespace ornivel::test {

// The app's data folder of the test run (under the temporary XDG_DATA_HOME), emptied for each test.
inline QString freshDataFolder()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir(data).removeRecursively();
    return data;
}

inline QImage solidImage(QColor color, int width = 24, int height = 16)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// Every file and folder under root, hidden ones included, relative to root and sorted.
inline QStringList everythingUnder(const QString& root)
{
    QStringList found;
    QDir dir(root);
    const QFileInfoList items = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& item : items) {
        found << item.fileName();
        if (item.isDir() && !item.isSymLink())
            for (const QString& inner : everythingUnder(item.filePath())) found << item.fileName() + "/" + inner;
    }
    found.sort();
    return found;
}

// Hands out the given UUIDs in order, so tests know every name in advance.
class SequenceUUIDProvider : public UUIDProvider {
public:
    explicit SequenceUUIDProvider(std::deque<QUuid> uuids) : m_uuids(std::move(uuids)) {}
    QUuid makeUUID() override
    {
        const QUuid next = m_uuids.front();
        m_uuids.pop_front();
        return next;
    }

private:
    std::deque<QUuid> m_uuids;
};

} // namespace ornivel::test

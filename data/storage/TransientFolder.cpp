#include "data/storage/TransientFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ornivel {

TransientFolder::~TransientFolder()
{
    if (m_path.isEmpty()) return;
    const QFileInfo info(m_path);
    if (info.isDir() && !info.isSymLink()) QDir(m_path).removeRecursively();
    else if (info.exists() || info.isSymLink()) QFile::remove(m_path);
}

} // namespace ornivel

#pragma once

#include <QString>
#include <QTemporaryDir>

namespace ornivel::test {

// A temporary folder removed with the object; path() joins names under it.
class TempDir {
public:
    TempDir() = default;
    QString path() const { return m_dir.path(); }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    bool isValid() const { return m_dir.isValid(); }

private:
    QTemporaryDir m_dir;
};

} // namespace ornivel::test

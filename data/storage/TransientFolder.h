#pragma once

#include <QString>

namespace ornivel {

// A folder of working files that goes, with everything in it, when the last one holding it lets
// go; a link in its place is removed itself, never followed.
class TransientFolder {
public:
    explicit TransientFolder(QString path) : m_path(std::move(path)) {}
    ~TransientFolder();
    TransientFolder(const TransientFolder&) = delete;
    TransientFolder& operator=(const TransientFolder&) = delete;

    QString path() const { return m_path; }

private:
    QString m_path;
};

} // namespace ornivel

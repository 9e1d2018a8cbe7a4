#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace ornivel::test {

// Writes archives entry by entry with minizip itself, so tests can hand the unpacker what a
// hostile or broken service could send: any entry name, links, deflated data.
struct RawZipEntry {
    QByteArray name;
    QByteArray data;
    bool deflate = false;
    bool symlink = false;     // data is the link target
    QByteArray password = {}; // marks the entry encrypted when not empty
};

bool writeRawZip(const QString& path, const std::vector<RawZipEntry>& entries);

} // namespace ornivel::test

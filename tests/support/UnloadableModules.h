#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace ornivel::test {

// What can stand in a shared library's place and must never reach the loader: it waits on a
// FIFO for ever and ends the process by SIGBUS on a device or a library cut short.
struct UnloadableModule {
    enum class Kind { Fifo, LinkToZero, Folder, CutShort };
    const char* name;
    Kind kind;
    const char* said; // what the refusal says

    static const std::vector<UnloadableModule>& all()
    {
        static const std::vector<UnloadableModule> cases{
            {"FIFO", Kind::Fifo, "not a regular file"},
            {"link to /dev/zero", Kind::LinkToZero, "not a regular file"},
            {"folder", Kind::Folder, "a folder"},
            {"cut to its first 4 KiB", Kind::CutShort, "cut short"},
        };
        return cases;
    }

    // Puts it at path; a library cut short is the first 4 KiB of library.
    bool place(const QString& path, const QString& library) const
    {
        const QByteArray native = QFile::encodeName(path);
        switch (kind) {
        case Kind::Fifo: return ::mkfifo(native.constData(), 0600) == 0;
        case Kind::LinkToZero: return ::symlink("/dev/zero", native.constData()) == 0;
        case Kind::Folder: return QDir().mkpath(path);
        case Kind::CutShort: {
            QFile whole(library);
            if (!whole.open(QIODevice::ReadOnly)) return false;
            const QByteArray firstPage = whole.read(4096);
            QFile file(path);
            return firstPage.size() == 4096 && file.open(QIODevice::WriteOnly) && file.write(firstPage) == firstPage.size();
        }
        }
        return false;
    }
};

} // namespace ornivel::test

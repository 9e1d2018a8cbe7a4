#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstring>
#include <vector>

#include <elf.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ornivel::test {

// What can stand in a shared library's place and must never reach the loader: it waits on a
// FIFO for ever and ends the process by SIGBUS on a device or a library cut short.
struct UnloadableModule {
    enum class Kind { Fifo, LinkToZero, Folder, CutShort, CutInsideLastSegment };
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
            // Every loadable segment starts inside the file; the last one ends past it.
            {"cut inside its last loadable segment", Kind::CutInsideLastSegment, "cut short"},
        };
        return cases;
    }

    // Puts it at path; a library cut short is the first 4 KiB of library, or library up to the
    // middle of the loadable segment that ends last.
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
        case Kind::CutInsideLastSegment: {
            QFile whole(library);
            if (!whole.open(QIODevice::ReadOnly)) return false;
            const QByteArray bytes = whole.readAll();
            const qint64 cut = middleOfLastSegment(bytes);
            QFile file(path);
            return cut > 0 && file.open(QIODevice::WriteOnly) && file.write(bytes.left(cut)) == cut;
        }
        }
        return false;
    }

private:
    // Where the loadable segment of a 64-bit library that ends last is half read; 0 when none.
    static qint64 middleOfLastSegment(const QByteArray& bytes)
    {
        Elf64_Ehdr header{};
        if (bytes.size() < qint64(sizeof header)) return 0;
        std::memcpy(&header, bytes.constData(), sizeof header);
        if (header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_phentsize != sizeof(Elf64_Phdr)) return 0;
        Elf64_Phdr last{};
        for (unsigned i = 0; i < header.e_phnum; ++i) {
            Elf64_Phdr segment{};
            const quint64 at = header.e_phoff + quint64(i) * sizeof segment;
            if (at + sizeof segment > quint64(bytes.size())) return 0;
            std::memcpy(&segment, bytes.constData() + at, sizeof segment);
            if (segment.p_type == PT_LOAD && segment.p_offset + segment.p_filesz > last.p_offset + last.p_filesz) last = segment;
        }
        if (last.p_filesz < 2 || last.p_offset + last.p_filesz > quint64(bytes.size())) return 0;
        return qint64(last.p_offset + last.p_filesz / 2);
    }
};

} // namespace ornivel::test

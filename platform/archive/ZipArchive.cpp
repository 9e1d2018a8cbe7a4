/*
 * Packs files into a zip archive and unpacks archives to disk or memory. Operations that use
 * minizip first check that its module loads, as the helpers call through its table unchecked.
 * Reading takes two passes over one handle: plan() walks the directory and refuses bad entries,
 * then unpackEntry() jumps back to each planned position and checks the bytes. extract() unpacks
 * into a staging folder, from which commit() renames files into place; read() collects them in a
 * list. create() also writes a temporary file first, so the target name never holds a half-written
 * archive.
 */
#include "platform/archive/ZipArchive.h"

#include "platform/archive/MinizipFunctions.h"
#include "platform/archive/ZipEntryPath.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace ornivel {

namespace {

using Code = ZipArchive::ErrorCode;

// 1 << 20 is 1048576 bytes, the size of the one buffer a call reuses for all its entries. It fits
// the unsigned counts minizip takes.
constexpr qint64 chunkSize = 1 << 20;
constexpr uLong unixHost = 3;          // "version made by" host of Unix
constexpr uLong zipFormatVersion = 20;
// Bit 11 of an entry's flags, 2048, marks its name as UTF-8. It is set on writing and looked up on
// reading.
constexpr uLong utf8NameFlag = 1u << 11;
constexpr uLong encryptedFlag = 1u;
// Unix mode bits in octal: 0100644 & 0170000 gives 0100000, a regular file, while a link's 0120777
// gives 0120000, which matches neither type below.
constexpr uLong fileTypeMask = 0170000;
constexpr uLong regularFileType = 0100000;
constexpr uLong directoryType = 0040000;

PlatformError makeError(Code code, const QString& message)
{
    return PlatformError{ZipArchive::errorDomain(), int(code), message};
}

template <typename T>
Result<T> fail(Code code, const QString& message)
{
    return Result<T>::failure(makeError(code, message));
}

QByteArray nativePath(const QString& path) { return QFile::encodeName(path); }

// minizip's functions, for the steps of an operation that checked they load (minizipMissing).
const MinizipFunctions& minizip()
{
    // Every step of a read or write asks for it: loaded once, it is kept here.
    static const MinizipFunctions* const functions = MinizipFunctions::load(nullptr);
    // Callers have to pass minizipMissing() first: the static keeps whatever the first call
    // loaded, a null included, and release builds leave the assert out.
    Q_ASSERT(functions);
    return *functions;
}

// Why minizip's module does not load, or nothing when it does.
std::optional<PlatformError> minizipMissing()
{
    QString why;
    if (MinizipFunctions::load(&why)) return std::nullopt;
    return makeError(Code::OpenFailed, why);
}

// Both paths have to be canonical, with links and dots resolved, or the prefix test proves
// nothing. The added slash keeps neighbours apart: /data/output is not inside /data/out, though
// the text begins alike.
bool isInside(const QString& canonicalPath, const QString& canonicalRoot)
{
    return canonicalPath == canonicalRoot || canonicalPath.startsWith(canonicalRoot + QLatin1Char('/'));
}

// ---- writing ----------------------------------------------------------------------------------

struct ZipWriter {
    // Owned by this struct, and null when the open failed or after close(). A copy would close the
    // same handle twice, so a writer must not be copied.
    zipFile handle = nullptr;
    explicit ZipWriter(const QString& path) : handle(minizip().zipOpen64(nativePath(path).constData(), APPEND_STATUS_CREATE)) {}
    // Covers the early returns of create(), which would otherwise leak the handle and its open
    // file.
    ~ZipWriter() { if (handle) minizip().zipClose(handle, nullptr); }
    bool close()
    {
        const int status = minizip().zipClose(handle, nullptr);
        // zipClose frees the handle even when it reports an error, so it is cleared either way to
        // keep the destructor from closing it again.
        handle = nullptr;
        return status == ZIP_OK;
    }
};

zip_fileinfo entryInfo(const QFileInfo& file)
{
    zip_fileinfo info{};
    const QDateTime modified = file.lastModified();
    const QDate date = modified.date();
    const QTime time = modified.time();
    info.tmz_date.tm_sec = uInt(time.second());
    info.tmz_date.tm_min = uInt(time.minute());
    info.tmz_date.tm_hour = uInt(time.hour());
    info.tmz_date.tm_mday = uInt(date.day());
    // minizip counts months from 0, so March, which is 3 in QDate, is stored as 2.
    info.tmz_date.tm_mon = uInt(date.month() - 1);
    // Dates in a zip begin at 1980, so an earlier year is raised to it: 1975 becomes 1980, with
    // month and day kept.
    info.tmz_date.tm_year = uInt(qMax(date.year(), 1980));
    // The upper 16 bits hold the Unix mode: 0100644 is 0x81A4, which becomes 0x81A40000. plan()
    // shifts it back to check the type.
    info.external_fa = (regularFileType | 0644u) << 16;
    return info;
}

// Copies one file into a new entry, uncompressed. Once the entry is open, the failure paths in the
// loop close it again, but the archive stays unfinished; create() then drops the whole temporary
// file.
Outcome<> addFile(zipFile zip, const QFileInfo& source, std::vector<char>& buffer)
{
    QFile input(source.absoluteFilePath());
    if (!input.open(QIODevice::ReadOnly))
        return fail<Unit>(Code::OpenFailed, QStringLiteral("Cannot open %1: %2").arg(source.filePath(), input.errorString()));

    const zip_fileinfo info = entryInfo(source);
    // Only the last part of the path becomes the entry's name, so sources from different folders
    // can clash; create() refuses those beforehand.
    const QByteArray name = source.fileName().toUtf8();
    // The 32-bit size field reserves 0xffffffff to say that the size stands in the zip64 field.
    // 4294967295 bytes or more turn zip64 on, one byte less does not.
    const int zip64 = input.size() >= 0xffffffffLL ? 1 : 0;
    // The version value is (3 << 8) | 20 = 788: the host in the high byte, the format in the low
    // one. The host has to be Unix for the mode in external_fa to count when the archive is read.
    if (minizip().zipOpenNewFileInZip4_64(zip, name.constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                                0 /* stored */, 0, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                nullptr, 0, (unixHost << 8) | zipFormatVersion, utf8NameFlag, zip64)
        != ZIP_OK)
        return fail<Unit>(Code::WriteFailed, QStringLiteral("Cannot add %1 to the archive").arg(source.fileName()));

    for (;;) {
        const qint64 count = input.read(buffer.data(), qint64(buffer.size()));
        if (count < 0) {
            minizip().zipCloseFileInZip(zip);
            return fail<Unit>(Code::ReadFailed, QStringLiteral("Cannot read %1: %2").arg(source.filePath(), input.errorString()));
        }
        // Zero is the end of the file. An empty source gets here at once and becomes an entry of
        // no bytes.
        if (count == 0) break;
        if (minizip().zipWriteInFileInZip(zip, buffer.data(), unsigned(count)) != ZIP_OK) {
            minizip().zipCloseFileInZip(zip);
            return fail<Unit>(Code::WriteFailed, QStringLiteral("Cannot write %1 into the archive").arg(source.fileName()));
        }
    }
    if (minizip().zipCloseFileInZip(zip) != ZIP_OK)
        return fail<Unit>(Code::WriteFailed, QStringLiteral("Cannot finish %1 in the archive").arg(source.fileName()));
    return Outcome<>::success({});
}

// ---- reading ----------------------------------------------------------------------------------

struct ZipReader {
    // Null when minizip could not open the archive, which extract() tests before any other use.
    unzFile handle = nullptr;
    explicit ZipReader(const QString& path) : handle(minizip().unzOpen64(nativePath(path).constData())) {}
    ~ZipReader() { if (handle) minizip().unzClose(handle); }
};

struct PlannedEntry {
    // What the first pass keeps of an entry: its checked path, the position to jump back to, and
    // the declared size that unpackEntry() holds the data to. A directory has size 0 and is never
    // unpacked.
    ZipEntryPath path;
    bool directory = false;
    unz64_file_pos position{};
    quint64 size = 0;
};

QString decodeName(const QByteArray& raw, bool utf8Flag)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(raw);
    // Without the flag, valid UTF-8 is still taken as such and only broken bytes fall back to
    // Latin-1. The bytes E9 2E 70 6E 67 are no UTF-8, as 2E cannot follow E9, so they read as
    // "é.png".
    if (utf8Flag || !utf8.hasError()) return text;
    return QString::fromLatin1(raw);
}

// The archive of no entries: its end-of-directory record alone, at the start of the file, with
// its comment. minizip takes a directory found at offset 0 for none found and refuses it.
bool isEmptyArchive(const QByteArray& bytes)
{
    constexpr qint64 recordSize = 22;
    // The comment length is a 16-bit field, so 22 to 65557 bytes are possible. The test has to
    // come first, as the reads below reach byte 21.
    if (bytes.size() < recordSize || bytes.size() > recordSize + 0xFFFF) return false;
    // Joins two bytes, low one first: 05 01 gives 5 + 256 = 261. The four-byte size and offset are
    // read as two halves each.
    const auto at = [&](int offset) { return quint32(quint8(bytes[offset])) | (quint32(quint8(bytes[offset + 1])) << 8); };
    const bool noEntries = at(4) == 0 && at(6) == 0 && at(8) == 0 && at(10) == 0;  // disks, entries
    const bool noDirectory = at(12) == 0 && at(14) == 0 && at(16) == 0 && at(18) == 0;  // its size, its offset
    // The comment length has to account for all the rest: a file of 30 bytes needs 8 there, or it
    // is not taken for an empty archive.
    return bytes.startsWith(QByteArray("PK\x05\x06", 4)) && noEntries && noDirectory && at(20) == bytes.size() - recordSize;
}

bool isEmptyArchive(const QString& path)
{
    QFile file(path);
    // The size is tested before readAll(), so a large file is not loaded only to be turned down.
    if (!file.open(QIODevice::ReadOnly) || file.size() > 22 + 0xFFFF) return false;
    return isEmptyArchive(file.readAll());
}

// Reads the central directory and checks every entry before anything is written.
Result<std::vector<PlannedEntry>> plan(unzFile zip, const ZipArchive::ExtractOptions& options)
{
    const auto refuse = [](Code code, const QString& message) { return fail<std::vector<PlannedEntry>>(code, message); };
    unz_global_info64 global{};
    if (minizip().unzGetGlobalInfo64(zip, &global) != UNZ_OK)
        return refuse(Code::Corrupt, QStringLiteral("The archive directory cannot be read"));
    // A cheap refusal before the walk: with a limit of 1000, a declared count of 1001 ends here
    // and 1000 passes.
    if (qint64(global.number_entry) > options.maxEntries)
        return refuse(Code::TooManyEntries, QStringLiteral("The archive holds more than %1 entries").arg(options.maxEntries));

    std::vector<PlannedEntry> entries;
    quint64 total = 0;
    // An entry's name length is a 16-bit field, so 65535 bytes and the closing zero fit and no
    // name is cut short.
    QByteArray nameBuffer(0x10000, '\0');
    int status = minizip().unzGoToFirstFile(zip);
    for (; status == UNZ_OK; status = minizip().unzGoToNextFile(zip)) {
        // The directory's own count can lie; count what is really there.
        if (qint64(entries.size()) >= options.maxEntries)
            return refuse(Code::TooManyEntries, QStringLiteral("The archive holds more than %1 entries").arg(options.maxEntries));
        unz_file_info64 info{};
        if (minizip().unzGetCurrentFileInfo64(zip, &info, nameBuffer.data(), uLong(nameBuffer.size()), nullptr, 0, nullptr, 0) != UNZ_OK)
            return refuse(Code::Corrupt, QStringLiteral("An archive entry cannot be read"));
        // The length comes from the entry, not from the first zero byte, so parse() gets to judge
        // the whole name.
        const QString name = decodeName(QByteArray(nameBuffer.constData(), qsizetype(info.size_filename)),
                                        info.flag & utf8NameFlag);

        const std::optional<ZipEntryPath> path = ZipEntryPath::parse(name);
        if (!path) return refuse(Code::UnsafeEntry, QStringLiteral("The entry \"%1\" would leave the destination folder").arg(name));

        // Links and special files are never created: a link could steer a later entry outside.
        const uLong type = (info.external_fa >> 16) & fileTypeMask;
        // Mode bits count only when the entry was made on a Unix host and has a type set.
        // Otherwise the path alone tells whether it is a directory.
        const bool unixMode = (info.version >> 8) == unixHost && type != 0;
        if (unixMode && type != regularFileType && type != directoryType)
            return refuse(Code::UnsafeEntry, QStringLiteral("The entry \"%1\" is a link or special file").arg(name));
        const bool directory = path->isDirectory() || (unixMode && type == directoryType);
        const bool encrypted = (info.flag & encryptedFlag) != 0;
        if (encrypted) return refuse(Code::Encrypted, QStringLiteral("The entry \"%1\" is encrypted").arg(name));

        // A directory counts as 0 bytes whatever size it declares, since its data is never read.
        PlannedEntry entry{*path, directory, {}, directory ? 0 : quint64(info.uncompressed_size)};
        if (entry.size > quint64(options.maxEntryBytes))
            return refuse(Code::TooLarge, QStringLiteral("The entry \"%1\" unpacks to more than %2 bytes").arg(name).arg(options.maxEntryBytes));
        // Subtracting avoids a sum that could overflow, and total cannot pass the limit because
        // each addition went through this test. With a limit of 100 and 70 already planned, an
        // entry of 40 is refused, as 40 > 30, and one of 30 passes.
        if (entry.size > quint64(options.maxUnpackedBytes) - total)
            return refuse(Code::TooLarge, QStringLiteral("The archive unpacks to more than %1 bytes").arg(options.maxUnpackedBytes));
        total += entry.size;
        if (minizip().unzGetFilePos64(zip, &entry.position) != UNZ_OK)
            return refuse(Code::Corrupt, QStringLiteral("An archive entry cannot be located"));
        entries.push_back(std::move(entry));
    }
    // The walk is complete only if it stopped at the end of the list; any other status means that
    // it broke off earlier.
    if (status != UNZ_END_OF_LIST_OF_FILE) return refuse(Code::Corrupt, QStringLiteral("The archive directory is broken"));
    return Result<std::vector<PlannedEntry>>::success(std::move(entries));
}

// Unpacks one file entry into output, checking that exactly the declared bytes arrive whole.
Outcome<> unpackEntry(unzFile zip, const PlannedEntry& entry, QIODevice& output, std::vector<char>& buffer)
{
    const QString name = entry.path.relativePath();
    // The position was taken by plan() on this same handle. No name is looked up again, so entries
    // that share a name each give their own data.
    if (minizip().unzGoToFilePos64(zip, &entry.position) != UNZ_OK)
        return fail<Unit>(Code::Corrupt, QStringLiteral("The entry \"%1\" cannot be located").arg(name));
    if (minizip().unzOpenCurrentFile(zip) != UNZ_OK) return fail<Unit>(Code::Corrupt, QStringLiteral("The entry \"%1\" cannot be opened").arg(name));
    quint64 written = 0;
    for (;;) {
        const int count = minizip().unzReadCurrentFile(zip, buffer.data(), unsigned(buffer.size()));
        if (count < 0) {
            minizip().unzCloseCurrentFile(zip);
            return fail<Unit>(Code::Corrupt, QStringLiteral("The entry \"%1\" is damaged").arg(name));
        }
        if (count == 0) break;
        written += quint64(count);
        // The count is tested before the write, so a chunk that passes the declared size never
        // reaches output: with 10 bytes declared and 12 read, none of them is written. plan()
        // checked its limits against declared sizes, and this test makes the real data keep to
        // them.
        if (written > entry.size || output.write(buffer.data(), count) != count) {
            minizip().unzCloseCurrentFile(zip);
            return fail<Unit>(written > entry.size ? Code::Corrupt : Code::WriteFailed,
                              written > entry.size ? QStringLiteral("Cannot unpack \"%1\"").arg(name)
                                                   : QStringLiteral("Cannot unpack \"%1\": %2").arg(name, output.errorString()));
        }
    }
    // minizip checks the checksum only when every declared byte was read, so a short stream is
    // caught here rather than passing as a smaller file.
    const int closed = minizip().unzCloseCurrentFile(zip);
    if (written != entry.size || closed != UNZ_OK)
        return fail<Unit>(Code::Corrupt, QStringLiteral("The entry \"%1\" is truncated or damaged").arg(name));
    return Outcome<>::success({});
}

Outcome<> unpackFile(unzFile zip, const PlannedEntry& entry, const QString& target, std::vector<char>& buffer)
{
    QFile output(target);
    // Truncate lets a repeated name end up with the data of its last entry, the rule read()
    // follows too.
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail<Unit>(Code::WriteFailed, QStringLiteral("Cannot write %1: %2").arg(entry.path.relativePath(), output.errorString()));
    Outcome<> unpacked = unpackEntry(zip, entry, output, buffer);
    if (!unpacked) return unpacked;
    // QFile buffers its writes, so a full disk may show only here; the destructor would drop that
    // error.
    if (!output.flush()) return fail<Unit>(Code::WriteFailed, QStringLiteral("Cannot write %1: %2").arg(entry.path.relativePath(), output.errorString()));
    return Outcome<>::success({});
}

// minizip's file calls over an archive held in memory, read only.
struct MemoryArchive {
    // Borrowed, not owned: the bytes have to stay alive and unchanged until the handle is closed.
    // The single position serves one open stream.
    const QByteArray* bytes = nullptr;
    ZPOS64_T position = 0;
};

voidpf ZCALLBACK memoryOpen(voidpf opaque, const void*, int mode)
{
    // Only an open for reading is accepted. The opaque pointer is returned as the stream, so the
    // other calls get the same MemoryArchive back.
    if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ) return nullptr;
    static_cast<MemoryArchive*>(opaque)->position = 0;
    return opaque;
}

uLong ZCALLBACK memoryRead(voidpf, voidpf stream, void* buffer, uLong size)
{
    auto* archive = static_cast<MemoryArchive*>(stream);
    const ZPOS64_T total = ZPOS64_T(archive->bytes->size());
    // A read near the end comes up short: with 100 bytes and position 90, a request for 32 gives
    // 10. At the end it gives 0 and nothing is copied.
    const ZPOS64_T count = archive->position >= total ? 0 : std::min<ZPOS64_T>(size, total - archive->position);
    std::memcpy(buffer, archive->bytes->constData() + archive->position, size_t(count));
    archive->position += count;
    return uLong(count);
}

// Returning 0 tells minizip that no byte was written.
uLong ZCALLBACK memoryWrite(voidpf, voidpf, const void*, uLong) { return 0; }
ZPOS64_T ZCALLBACK memoryTell(voidpf, voidpf stream) { return static_cast<MemoryArchive*>(stream)->position; }

long ZCALLBACK memorySeek(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    auto* archive = static_cast<MemoryArchive*>(stream);
    const ZPOS64_T total = ZPOS64_T(archive->bytes->size());
    ZPOS64_T base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR) base = archive->position;
    else if (origin == ZLIB_FILEFUNC_SEEK_END) base = total;
    else if (origin != ZLIB_FILEFUNC_SEEK_SET) return -1;
    // The offset is unsigned, so a seek only goes forward from its base, and the end itself is
    // allowed. base + offset is not formed before the test, as it could overflow: for 100 bytes,
    // base 90 and offset 20, 90 > 80 gives -1.
    if (offset > total || base > total - offset) return -1;
    archive->position = base + offset;
    return 0;
}

// There is nothing to release, as MemoryArchive owns nothing.
int ZCALLBACK memoryClose(voidpf, voidpf) { return 0; }
int ZCALLBACK memoryError(voidpf, voidpf) { return 0; }

// Moves the staged entries into destination. Files this call created are removed again when a
// later move fails.
Result<QStringList> commit(const std::vector<PlannedEntry>& entries, const QString& staging,
                           const QString& destination, bool overwrite)
{
    // The destination has to exist by now, since a missing path has no canonical form; extract()
    // creates it beforehand.
    const QString root = QFileInfo(destination).canonicalFilePath();
    // written is the result, created is what a rollback may delete. A file that replaced another
    // is only in written, so a rollback never deletes at a name that was in use before.
    QStringList written;
    QStringList created;
    auto rollback = [&](const QString& message) {
        for (const QString& path : created) QFile::remove(path);
        return fail<QStringList>(Code::WriteFailed, message);
    };
    QSet<QString> seen;

    for (const PlannedEntry& entry : entries) {
        const QString relative = entry.path.relativePath();
        const QString target = destination + QLatin1Char('/') + relative;
        const QString folder = entry.directory ? target : QFileInfo(target).path();
        if (!QDir().mkpath(folder)) return rollback(QStringLiteral("Cannot create the folder for \"%1\"").arg(relative));
        // A folder that already existed in destination could be a link to elsewhere.
        if (!isInside(QFileInfo(folder).canonicalFilePath(), root)) return rollback(QStringLiteral("The entry \"%1\" would leave the destination folder").arg(relative));
        // Staging holds one file per name, with the last entry's data. For the entries a, b, a the
        // first a moves that file; without this test the second would find nothing left to rename
        // and undo the whole call.
        if (entry.directory || seen.contains(relative)) continue;
        seen.insert(relative);

        const QFileInfo existing(target);
        // exists() follows links, so a link whose target is gone counts as absent; isSymLink()
        // catches that case.
        if (existing.exists() || existing.isSymLink()) {
            if (existing.isDir() && !existing.isSymLink()) return rollback(QStringLiteral("A folder stands where \"%1\" belongs").arg(relative));
            // A file that is kept stays out of the result, which lists only what this call moved.
            if (!overwrite) continue;
        } else {
            created.append(target);
        }
        // rename() replaces an existing file in one step; it never follows a link at the target.
        if (std::rename(nativePath(staging + QLatin1Char('/') + relative).constData(), nativePath(target).constData()) != 0) {
            // The rename failed, so nothing of this call stands at target and the rollback must
            // leave that name alone.
            created.removeAll(target);
            return rollback(QStringLiteral("Cannot move \"%1\" into place").arg(relative));
        }
        written.append(target);
    }
    return Result<QStringList>::success(written);
}

} // namespace

QString ZipArchive::partialPathTemplate(const QString& archivePath)
{
    // QTemporaryFile fills the six X with letters and digits.
    return archivePath + QStringLiteral(".XXXXXX.part");
}

QString ZipArchive::archiveOfPartial(const QString& fileName)
{
    // Reverses partialPathTemplate(): out.zip.a1B2c3.part gives out.zip. A name without exactly
    // six letters or digits before .part gives a null string.
    static const QRegularExpression partial(QStringLiteral("^(.+)\\.[A-Za-z0-9]{6}\\.part$"));
    const QRegularExpressionMatch match = partial.match(fileName);
    return match.hasMatch() ? match.captured(1) : QString();
}

Outcome<> ZipArchive::create(const QString& archivePath, const QStringList& files)
{
    if (const auto missing = minizipMissing()) return Outcome<>::failure(*missing);
    // All sources are checked before anything is written, so a missing file or a shared name
    // leaves the disk untouched. a/1.png and b/1.png clash, as an entry carries only the file
    // name.
    QList<QFileInfo> sources;
    QSet<QString> names;
    for (const QString& file : files) {
        const QFileInfo info(file);
        if (!info.isFile()) return fail<Unit>(Code::OpenFailed, QStringLiteral("%1 is not a readable file").arg(file));
        if (names.contains(info.fileName()))
            return fail<Unit>(Code::DuplicateEntry, QStringLiteral("Two files are named %1").arg(info.fileName()));
        names.insert(info.fileName());
        sources.append(info);
    }

    const QFileInfo target(archivePath);
    if (!QDir().mkpath(target.absolutePath()))
        return fail<Unit>(Code::WriteFailed, QStringLiteral("Cannot create the folder of %1").arg(archivePath));
    // Placed beside the target so that the rename stays within one file system. It is declared
    // before the writer, so on an early return the writer closes first and this object then
    // deletes the file.
    QTemporaryFile partial(partialPathTemplate(target.absoluteFilePath()));
    if (!partial.open()) return fail<Unit>(Code::WriteFailed, QStringLiteral("Cannot write %1: %2").arg(archivePath, partial.errorString()));
    // Only the unique name is needed from here on; minizip opens the path itself.
    partial.close();

    {
        ZipWriter writer(partial.fileName());
        if (!writer.handle) return fail<Unit>(Code::WriteFailed, QStringLiteral("Cannot write %1").arg(archivePath));
        std::vector<char> buffer(chunkSize);
        for (const QFileInfo& source : sources) {
            Outcome<> added = addFile(writer.handle, source, buffer);
            if (!added) return added;
        }
        // Closing writes the archive's directory, so it has to succeed before the rename. The
        // destructor would close too but ignore a failure.
        if (!writer.close()) return fail<Unit>(Code::WriteFailed, QStringLiteral("Cannot finish %1").arg(archivePath));
    }
    if (std::rename(nativePath(partial.fileName()).constData(), nativePath(target.absoluteFilePath()).constData()) != 0)
        return fail<Unit>(Code::WriteFailed, QStringLiteral("Cannot move %1 into place").arg(archivePath));
    // The rename has used up the temporary name, so there is nothing left to delete under it.
    partial.setAutoRemove(false);
    return Outcome<>::success({});
}

Result<QStringList> ZipArchive::extract(const QString& archivePath, const QString& destination,
                                        const ExtractOptions& options)
{
    if (const auto missing = minizipMissing()) return Result<QStringList>::failure(*missing);
    if (!QFileInfo(archivePath).isFile())
        return fail<QStringList>(Code::OpenFailed, QStringLiteral("%1 is not a readable file").arg(archivePath));
    ZipReader reader(archivePath);
    // A null handle has two causes, told apart here: an archive of no entries succeeds with an
    // empty list and still gets its destination folder, while anything else is Corrupt.
    if (!reader.handle && isEmptyArchive(archivePath)) {
        if (!QDir().mkpath(destination)) return fail<QStringList>(Code::WriteFailed, QStringLiteral("Cannot create %1").arg(destination));
        return Result<QStringList>::success({});
    }
    if (!reader.handle) return fail<QStringList>(Code::Corrupt, QStringLiteral("%1 is not a whole zip archive").arg(archivePath));

    // Runs before the destination is created, so a refused archive leaves nothing on disk.
    Result<std::vector<PlannedEntry>> planned = plan(reader.handle, options);
    if (!planned) return Result<QStringList>::failure(planned.error());
    const std::vector<PlannedEntry>& entries = planned.value();

    const QString root = QFileInfo(destination).absoluteFilePath();
    if (!QDir().mkpath(root)) return fail<QStringList>(Code::WriteFailed, QStringLiteral("Cannot create %1").arg(destination));
    // Lies inside the destination because commit() moves files with rename(), which does not cross
    // file systems. QTemporaryDir deletes the folder and what is left in it on every way out.
    QTemporaryDir staging(root + QStringLiteral("/.unzip-XXXXXX"));
    if (!staging.isValid()) return fail<QStringList>(Code::WriteFailed, QStringLiteral("Cannot write into %1").arg(destination));

    std::vector<char> buffer(chunkSize);
    for (const PlannedEntry& entry : entries) {
        const QString staged = staging.path() + QLatin1Char('/') + entry.path.relativePath();
        const QString folder = entry.directory ? staged : QFileInfo(staged).path();
        // Fails when one entry is a file where a later one needs a folder, such as a followed by
        // a/b.
        if (!QDir().mkpath(folder))
            return fail<QStringList>(Code::WriteFailed, QStringLiteral("Cannot unpack \"%1\": a file stands in its path").arg(entry.path.relativePath()));
        if (entry.directory) continue;
        Outcome<> unpacked = unpackFile(reader.handle, entry, staged, buffer);
        if (!unpacked) return Result<QStringList>::failure(unpacked.error());
    }
    // Reached only once every entry has been unpacked whole; up to here no file outside the
    // staging folder has changed.
    return commit(entries, staging.path(), root, options.overwrite);
}

Result<QList<ZipArchive::Entry>> ZipArchive::read(const QByteArray& archive, const ExtractOptions& options)
{
    using R = Result<QList<Entry>>;
    if (const auto missing = minizipMissing()) return R::failure(*missing);
    // The handle keeps a pointer to this through calls. It is declared before closing and so
    // outlives the handle, which closes first on every return.
    MemoryArchive memory{&archive, 0};
    zlib_filefunc64_def calls{memoryOpen, memoryRead, memoryWrite, memoryTell, memorySeek, memoryClose, memoryError, &memory};
    unzFile handle = minizip().unzOpen2_64("", &calls);
    if (!handle && isEmptyArchive(archive)) return R::success({});
    if (!handle) return fail<QList<Entry>>(Code::Corrupt, QStringLiteral("The archive is not a whole zip archive"));
    const std::unique_ptr<void, int (*)(unzFile)> closing(handle, minizip().unzClose);
    Result<std::vector<PlannedEntry>> planned = plan(handle, options);
    if (!planned) return R::failure(planned.error());
    QList<Entry> entries;
    QHash<QString, qsizetype> at; // a repeated name holds its last entry, as on disk
    std::vector<char> buffer(chunkSize);
    for (const PlannedEntry& entry : planned.value()) {
        const QString name = entry.path.relativePath();
        if (entry.directory) continue;
        QByteArray bytes;
        // The declared size has passed the maxEntryBytes test in plan(), so the memory asked for
        // here is bounded.
        bytes.reserve(qsizetype(entry.size));
        QBuffer output(&bytes);
        output.open(QIODevice::WriteOnly);
        Outcome<> unpacked = unpackEntry(handle, entry, output, buffer);
        if (!unpacked) return R::failure(unpacked.error());
        output.close();
        // Later bytes replace the earlier ones in place: the entries a, b, a give a list of two,
        // first a with the third entry's bytes, then b.
        if (const auto found = at.constFind(name); found != at.constEnd()) {
            entries[*found].bytes = std::move(bytes);
            continue;
        }
        at.insert(name, entries.size());
        entries.append(Entry{name, std::move(bytes)});
    }
    return R::success(std::move(entries));
}

} // namespace ornivel

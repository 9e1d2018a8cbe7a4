#include "platform/files/AtomicFileWriter.h"

#include "platform/files/DescriptorWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ornivel {

namespace {

using Code = AtomicFileWriter::ErrorCode;

Outcome<> fail(Code code, const QString& what, const QString& path, int error = 0)
{
    QString message = what.arg(QDir::toNativeSeparators(path));
    if (error != 0) message += QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error));
    return Outcome<>::failure(PlatformError{AtomicFileWriter::errorDomain(), int(code), message});
}

constexpr int workingNameDigits = 16;

// A name no other file in the folder has; hidden, so listings of the folder never show it.
QString temporaryPath(const QString& folder)
{
    return folder + QStringLiteral("/.atomic-%1.part")
                        .arg(QRandomGenerator::global()->generate64(), workingNameDigits, 16, QLatin1Char('0'));
}

// The file a symbolic link points to is the one replaced, as editors and QSaveFile do.
QString resolvedTarget(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isSymLink()) return info.absoluteFilePath();
    const QString target = info.symLinkTarget();
    return target.isEmpty() ? info.absoluteFilePath() : target;
}

void syncFolder(const QString& folder)
{
    // Makes the rename itself durable; some file systems cannot sync a folder, which is no fault.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The working file as a device: writes are gathered and go into the file in large pieces, each
// checked; after the first failure the device takes nothing more and keeps why.
class WorkingFileDevice final : public QIODevice {
public:
    explicit WorkingFileDevice(int fd) : m_fd(fd), m_buffer(new char[kBufferSize]) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

    bool isSequential() const override { return true; }

    // Writes what is gathered; the first error met, or 0.
    int finish()
    {
        if (m_error == 0 && m_used > 0) m_error = DescriptorWrite::all(m_fd, m_buffer.get(), m_used);
        m_used = 0;
        return m_error;
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }

    qint64 writeData(const char* data, qint64 size) override
    {
        if (m_error != 0) return -1;
        if (m_used + size > kBufferSize && finish() != 0) return -1;
        if (size >= kBufferSize) {
            m_error = DescriptorWrite::all(m_fd, data, size);
            return m_error == 0 ? size : -1;
        }
        std::memcpy(m_buffer.get() + m_used, data, size_t(size));
        m_used += size;
        return size;
    }

private:
    static constexpr qint64 kBufferSize = qint64(1) << 18;
    int m_fd;
    std::unique_ptr<char[]> m_buffer;
    qint64 m_used = 0;
    int m_error = 0;
};

// Writes what produce writes, whole, into a new working file in folder: every write checked, the
// file synced and closed with its errors checked. Gives the working file's path; a failure leaves
// nothing behind and names target.
Result<QString> writeWorkingFile(const QString& folder, const AtomicFileWriter::Producer& produce, std::optional<unsigned> mode,
                                 const QString& target)
{
    using R = Result<QString>;
    const auto failed = [](const Outcome<>& outcome) { return R::failure(outcome.error()); };
    QString partial;
    QByteArray nativePartial;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        partial = temporaryPath(folder);
        nativePartial = QFile::encodeName(partial);
        // Without a mode of its own the new file gets 0666 less the umask, like any new file.
        fd = ::open(nativePartial.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST) return failed(fail(Code::CreateFailed, QStringLiteral("Cannot write into %1"), folder, errno));
    }
    if (fd < 0) return failed(fail(Code::CreateFailed, QStringLiteral("Cannot write into %1"), folder, EEXIST));

    const auto drop = [&] {
        if (fd >= 0) ::close(fd);
        ::unlink(nativePartial.constData());
    };
    const auto abandon = [&](Code code, const QString& what, int error) {
        drop();
        return failed(fail(code, what, target, error));
    };
    if (mode && ::fchmod(fd, mode_t(*mode)) != 0) return abandon(Code::CreateFailed, QStringLiteral("Cannot write %1"), errno);
    {
        WorkingFileDevice out(fd);
        const Outcome<> produced = produce(out);
        // A write that failed is why, whatever the producer made of it.
        if (const int error = out.finish()) return abandon(Code::WriteFailed, QStringLiteral("Cannot write %1"), error);
        if (!produced) {
            drop();
            return failed(produced);
        }
    }
    // Space on some file systems is only claimed when the data reaches the disk.
    if (::fsync(fd) != 0 && errno != EINVAL) return abandon(Code::SyncFailed, QStringLiteral("Cannot write %1"), errno);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return abandon(Code::WriteFailed, QStringLiteral("Cannot write %1"), errno);
    return R::success(partial);
}

AtomicFileWriter::Producer writing(const QByteArray& data)
{
    return [&data](QIODevice& out) {
        out.write(data);
        return Outcome<>::success({});
    };
}

// Gives the file at from the name to, unless an entry (a link included) already has it: 0, or the
// error. File systems whose rename cannot refuse to replace get a second link, which fails on a
// taken name as well, and the working name is then dropped.
int placeWithoutReplacing(const QByteArray& from, const QByteArray& to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
    if (::link(from.constData(), to.constData()) != 0) return errno;
    ::unlink(from.constData());
    return 0;
}

} // namespace

Outcome<> AtomicFileWriter::write(const QString& path, const QByteArray& data, const Options& options)
{
    if (path.isEmpty())
        return Outcome<>::failure(PlatformError{errorDomain(), int(Code::InvalidPath), QStringLiteral("No file name given")});
    const QString target = resolvedTarget(path);
    const QString folder = QFileInfo(target).absolutePath();
    if (options.createFolder && !QDir().mkpath(folder))
        return fail(Code::CreateFailed, QStringLiteral("Cannot create the folder %1"), folder);

    const QByteArray nativeTarget = QFile::encodeName(target);
    std::optional<unsigned> mode = options.permissions;
    struct stat existing {};
    if (::stat(nativeTarget.constData(), &existing) == 0) {
        if (!S_ISREG(existing.st_mode)) return fail(Code::InvalidPath, QStringLiteral("%1 is not a regular file"), target);
        mode = unsigned(existing.st_mode & 07777);
    }

    const Result<QString> partial = writeWorkingFile(folder, writing(data), mode, target);
    if (!partial) return Outcome<>::failure(partial.error());
    const QByteArray nativePartial = QFile::encodeName(partial.value());
    if (::rename(nativePartial.constData(), nativeTarget.constData()) != 0) {
        const int error = errno;
        ::unlink(nativePartial.constData());
        return fail(Code::RenameFailed, QStringLiteral("Cannot replace %1"), target, error);
    }
    syncFolder(folder);
    return Outcome<>::success({});
}

Result<QString> AtomicFileWriter::create(const QString& folder, const QByteArray& data,
                                         const std::function<QString(int)>& name, int attempts)
{
    return create(folder, writing(data), name, attempts);
}

Result<QString> AtomicFileWriter::create(const QString& folder, const Producer& produce,
                                         const std::function<QString(int)>& name, int attempts)
{
    using R = Result<QString>;
    if (folder.isEmpty())
        return R::failure(PlatformError{errorDomain(), int(Code::InvalidPath), QStringLiteral("No folder given")});
    const QString absolute = QFileInfo(folder).absoluteFilePath();
    if (!QDir().mkpath(absolute)) return R::failure(fail(Code::CreateFailed, QStringLiteral("Cannot create the folder %1"), absolute).error());

    const Result<QString> partial = writeWorkingFile(absolute, produce, std::nullopt, absolute);
    if (!partial) return partial;
    const QByteArray nativePartial = QFile::encodeName(partial.value());
    const auto abandon = [&](Code code, const QString& what, const QString& path, int error) {
        ::unlink(nativePartial.constData());
        return R::failure(fail(code, what, path, error).error());
    };
    for (int n = 1; n <= attempts; ++n) {
        const QString fileName = name(n);
        if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')) || fileName == QLatin1String(".") || fileName == QLatin1String(".."))
            return abandon(Code::InvalidPath, QStringLiteral("%1 is not a file name"), fileName, 0);
        const QString target = absolute + QLatin1Char('/') + fileName;
        const int error = placeWithoutReplacing(nativePartial, QFile::encodeName(target));
        if (error == 0) {
            syncFolder(absolute);
            return R::success(target);
        }
        if (error != EEXIST) return abandon(Code::RenameFailed, QStringLiteral("Cannot write %1"), target, error);
    }
    return abandon(Code::CreateFailed, QStringLiteral("Every name for a new file in %1 is taken"), absolute, 0);
}

QString AtomicFileWriter::newWorkingPath(const QString& folder)
{
    return temporaryPath(folder);
}

bool AtomicFileWriter::isWorkingFileName(const QString& fileName)
{
    static const QRegularExpression name(QStringLiteral("^\\.atomic-[0-9a-f]{%1}\\.part$").arg(workingNameDigits));
    return name.match(fileName).hasMatch();
}

} // namespace ornivel

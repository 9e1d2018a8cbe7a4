/*
 * Appends each event as one JSON line to a file and starts a new file when the size limit would be
 * passed. record builds and encodes the line before taking the mutex, then holds it while it
 * settles the path, checks the size, moves a full file aside and writes through appendLine. The
 * mutex guards the path, limit and failure flag, and keeps threads using the same object from
 * coming between the size check and the write.
 */
#include "platform/sdk/SdkLog.h"

#include "platform/core/Diagnostics.h"
#include "platform/core/Json.h"
#include "platform/files/FileSetAside.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ornivel {

namespace {

void moveAside(const QString& path)
{
    const QString older = path + QStringLiteral(".1");
    // QFile::rename does not replace an existing file, so the earlier copy has to go first.
    QFile::remove(older);
    QFile::rename(path, older);
}

bool appendLine(const QString& path, const QByteArray& line)
{
    const QFileInfo info(path);
    // Done for each line, so a folder deleted during the run is made again.
    if (!QDir().mkpath(info.absolutePath())) return false;
    // Anything else in the log's place is moved out of the way and a new log begun: a FIFO would
    // hold the writer until something reads it, a device would swallow the record.
    if (FileSetAside::isOtherThanRegularFile(path)) FileSetAside::setAside(path);
    int fd = -1;
    // O_APPEND puts each write at the end of the file even when another process writes too.
    // O_NONBLOCK keeps the open from waiting on a FIFO that appeared after the check above. An
    // open interrupted by a signal is tried again.
    do fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return false;
    // The type is checked on the open descriptor, not by path, so it is the file being written
    // that is judged. A short write counts as a failure.
    struct stat status {};
    // One write of the whole line, so that a reader never sees half of it followed by another.
    const bool written = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)
        && ::write(fd, line.constData(), size_t(line.size())) == line.size();
    ::close(fd);
    return written;
}

} // namespace

SdkLog::SdkLog(QString path)
    : m_path(std::move(path))
{
}

QString SdkLog::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/sdk-log.jsonl");
}

SdkLog& SdkLog::shared()
{
    static SdkLog log;
    return log;
}

QString SdkLog::path() const
{
    QMutexLocker lock(&m_mutex);
    return m_path.isEmpty() ? defaultPath() : m_path;
}

void SdkLog::setPath(QString path)
{
    QMutexLocker lock(&m_mutex);
    m_path = std::move(path);
    // A new path gets its own failure report.
    m_reportedFailure = false;
}

qint64 SdkLog::maximumSize() const
{
    QMutexLocker lock(&m_mutex);
    return m_maximumSize;
}

// Zero or a negative number turns the limit off.
void SdkLog::setMaximumSize(qint64 bytes)
{
    QMutexLocker lock(&m_mutex);
    m_maximumSize = bytes;
}

bool SdkLog::record(const QString& event)
{
    return record(event, json::Value::object());
}

bool SdkLog::record(const QString& event, const json::Value& arguments)
{
    json::Value line = json::Value::object();
    line["event"] = event.toStdString();
    if (arguments.is_object()) {
        line["arguments"] = arguments;
    } else {
        line["arguments"] = json::Value::object();
        line["arguments"]["value"] = arguments;
    }
    line["time"] = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();

    auto encoded = json::encode(line);
    // Reported for each such event, unlike a failed write, which is reported once until a write
    // succeeds.
    if (!encoded) {
        Diagnostics::log(QStringLiteral("SdkLog::record"),
                         QStringLiteral("%1 not recorded: %2").arg(event, encoded.error().toString()));
        return false;
    }
    const QByteArray text = encoded.value() + '\n';

    QMutexLocker lock(&m_mutex);
    // Worked out here rather than through path(), which would lock the same non-recursive mutex
    // again and hang.
    const QString path = m_path.isEmpty() ? defaultPath() : m_path;
    // The new line counts towards the limit: with a limit of 100 and 90 bytes in the file, a line
    // of 10 is appended, while one of 11 moves the file aside first. A line longer than the whole
    // limit is still written.
    if (m_maximumSize > 0 && QFileInfo(path).size() + text.size() > m_maximumSize) moveAside(path);
    if (appendLine(path, text)) {
        m_reportedFailure = false;
        return true;
    }
    if (!m_reportedFailure) {
        m_reportedFailure = true;
        Diagnostics::log(QStringLiteral("SdkLog::record"), QStringLiteral("cannot write the SDK log at %1").arg(path));
    }
    return false;
}

QString SdkLog::secret(const QString& value)
{
    return value.isEmpty() ? QStringLiteral("(empty)") : QStringLiteral("(set)");
}

json::Value SdkLog::toJson(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return nullptr;
    case QMetaType::Bool:
        return value.toBool();
    // Character types go in as numbers: a char 'A' gives 65.
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
        return static_cast<std::int64_t>(value.toLongLong());
    // Kept apart from the signed types so that values above the signed 64-bit range, such as
    // 18446744073709551615, do not turn negative.
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return static_cast<std::uint64_t>(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        if (!std::isfinite(number)) return nullptr;
        return number;
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        json::Value list = json::Value::array();
        // Elements are converted by the same rules, so lists and maps may be nested.
        for (const QVariant& element : value.toList()) list.push_back(toJson(element));
        return list;
    }
    case QMetaType::QVariantMap: {
        json::Value object = json::Value::object();
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) object[it.key().toStdString()] = toJson(it.value());
        return object;
    }
    case QMetaType::QVariantHash: {
        json::Value object = json::Value::object();
        const QVariantHash hash = value.toHash();
        for (auto it = hash.cbegin(); it != hash.cend(); ++it) object[it.key().toStdString()] = toJson(it.value());
        return object;
    }
    default:
        // A URL, for one, is recorded as its text; a type that QVariant cannot turn into text
        // gives an empty one.
        return value.toString().toStdString();
    }
}

} // namespace ornivel

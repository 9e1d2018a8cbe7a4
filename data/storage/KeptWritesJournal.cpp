/*
 * Finds, writes and reads the files that hold a run's kept writes beside a database. pathFor and
 * find share one infix, so what the first names the second can list. header and line make the
 * bytes that write joins into a whole file, and read takes them apart again at the newlines. The
 * older form, a single document, passes through the same entry checks as the newer one. One whole
 * entry that fails them refuses the journal, so a caller gets its writes together or a reason.
 */
#include "data/storage/KeptWritesJournal.h"

#include "platform/files/AtomicFileWriter.h"
#include "platform/files/BoundedFileReader.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

namespace ornivel {

namespace {

const QString kInfix = QStringLiteral(".kept-");
// Version 1 was one JSON document, rewritten whole with each write kept; it is still read.
constexpr int kVersion = 2;

QString prefixFor(const QString& databasePath)
{
    // QDir matches bare file names, so the folder is dropped here, while pathFor keeps it.
    return QFileInfo(databasePath).fileName() + kInfix;
}

} // namespace

QString KeptWritesJournal::pathFor(const QString& databasePath, const QString& origin)
{
    return databasePath + kInfix + origin;
}

QStringList KeptWritesJournal::find(const QString& databasePath)
{
    const QFileInfo database(databasePath);
    const QString prefix = prefixFor(databasePath);
    QStringList found;
    for (const QString& name : QDir(database.absolutePath()).entryList({prefix + QLatin1Char('*')}, QDir::Files | QDir::System | QDir::Hidden, QDir::Name)) {
        // The rest is a run's id: a working file of the writer or a journal set aside is longer.
        const QString origin = name.mid(prefix.size());
        // QUuid also reads an id in braces, 38 characters long, so the length check holds the
        // match to the plain form.
        if (QUuid(origin).isNull() || origin.size() != 36) continue;
        found.append(database.absoluteDir().filePath(name));
    }
    return found;
}

QString KeptWritesJournal::changes(qsizetype count)
{
    return count == 1 ? QStringLiteral("1 change") : QStringLiteral("%1 changes").arg(count);
}

QByteArray KeptWritesJournal::header(const QDateTime& since)
{
    const QJsonObject head{{QStringLiteral("version"), kVersion}, {QStringLiteral("since"), QString::number(since.toMSecsSinceEpoch())}};
    return QJsonDocument(head).toJson(QJsonDocument::Compact) + '\n';
}

QByteArray KeptWritesJournal::line(const Entry& entry)
{
    // The sequence goes as text because a JSON number is commonly read as a double, exact only up
    // to 2^53: 9007199254740993 would come back as 9007199254740992.
    const QJsonObject write{{QStringLiteral("origin"), entry.origin},
                            {QStringLiteral("sequence"), QString::number(entry.sequence)},
                            {QStringLiteral("function"), entry.function},
                            {QStringLiteral("changes"), entry.batch.toJson()}};
    // Compact JSON has no line breaks and escapes those inside strings, so the newline added here
    // is the only one in the entry. read relies on that when it splits the file.
    return QJsonDocument(write).toJson(QJsonDocument::Compact) + '\n';
}

Outcome<> KeptWritesJournal::write(const QString& path, const Contents& contents)
{
    QByteArray bytes = header(contents.since);
    for (const Entry& entry : contents.entries) bytes += line(entry);
    return AtomicFileWriter::write(path, bytes);
}

std::optional<KeptWritesJournal::Contents> KeptWritesJournal::read(const QString& path, const QList<ObjectSchema>& classes,
                                                                    QString* reason)
{
    const auto fail = [reason](const QString& why) -> std::optional<Contents> {
        if (reason) *reason = why;
        return std::nullopt;
    };
    const auto bytes = BoundedFileReader::read(path, kLargestBytes);
    if (bytes.isFailure()) {
        switch (bytes.error().refusal) {
        case BoundedFileReader::Refusal::Missing: return fail(QStringLiteral("it is gone"));
        case BoundedFileReader::Refusal::NotRegular: return fail(QStringLiteral("it is not a regular file"));
        case BoundedFileReader::Refusal::TooLarge: return fail(QStringLiteral("it is too large"));
        case BoundedFileReader::Refusal::Unreadable: return fail(bytes.error().reason);
        }
    }
    Contents contents;
    // A missing or non-numeric sequence leaves ok false, and the entry is refused as it is for an
    // empty origin or unreadable changes. A missing function is let through as an empty string.
    // Nothing is appended until all the checks have passed.
    const auto take = [&](const QJsonObject& write) {
        bool ok = false;
        Entry entry;
        entry.origin = write.value(QStringLiteral("origin")).toString();
        entry.sequence = write.value(QStringLiteral("sequence")).toString().toLongLong(&ok);
        entry.function = write.value(QStringLiteral("function")).toString();
        std::optional<WriteBatch> batch = WriteBatch::fromJson(write.value(QStringLiteral("changes")).toArray(), classes);
        if (!ok || entry.origin.isEmpty() || !batch) return false;
        entry.batch = std::move(*batch);
        contents.entries.append(std::move(entry));
        return true;
    };
    const auto since = [&](const QJsonObject& root) {
        bool ok = false;
        contents.since = QDateTime::fromMSecsSinceEpoch(root.value(QStringLiteral("since")).toString().toLongLong(&ok), Qt::UTC);
        return ok;
    };
    QJsonParseError error;
    // A journal an earlier build left: one document holding every write, rewritten whole each time.
    const QJsonDocument whole = QJsonDocument::fromJson(bytes.value(), &error);
    // The version must be tested too: a newer journal with a head line and no writes also parses
    // as one whole document, and has to go on to the line reader below.
    if (error.error == QJsonParseError::NoError && whole.isObject() && whole.object().value(QStringLiteral("version")).toInt() == 1) {
        const QJsonObject root = whole.object();
        if (!since(root)) return fail(QStringLiteral("it is damaged"));
        for (const QJsonValue& value : root.value(QStringLiteral("writes")).toArray())
            if (!take(value.toObject())) return fail(QStringLiteral("a write in it is damaged"));
        return contents;
    }
    // "head\nA\nB" splits into head, A and B, and B is taken off as cut short; with a newline
    // after B the last piece is empty and B stays.
    QList<QByteArray> lines = bytes.value().split('\n');
    // What follows the last line's end is a line cut short, or nothing.
    const QByteArray cut = lines.takeLast();
    // An empty file, or one whose head line has no newline yet, has nothing left here.
    if (lines.isEmpty()) return fail(QStringLiteral("it is not a journal"));
    const QJsonDocument head = QJsonDocument::fromJson(lines.first(), &error);
    if (error.error != QJsonParseError::NoError || !head.isObject()) return fail(QStringLiteral("it is not a journal"));
    const QJsonObject root = head.object();
    if (root.value(QStringLiteral("version")).toInt() != kVersion) return fail(QStringLiteral("its version is unknown"));
    if (!since(root)) return fail(QStringLiteral("it is damaged"));
    contents.lastCutShort = !cut.isEmpty();
    // Index 0 is the head. Only the tail after the last newline may be incomplete; a blank or
    // broken line before it fails the read, even when the others are good.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QJsonDocument document = QJsonDocument::fromJson(lines[i], &error);
        if (error.error != QJsonParseError::NoError || !take(document.object()))
            return fail(QStringLiteral("a write in it is damaged"));
    }
    return contents;
}

} // namespace ornivel

#pragma once

#include "platform/core/Result.h"
#include "platform/objectstore/ObjectSchema.h"
#include "platform/objectstore/WriteBatch.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace ornivel {

// The writes one run keeps for a database another program holds, in a file beside the database
// ("<database>.kept-<run>"), so that a run ended by a kill, a signal or a quit leaves them for the
// next start. A line of its own heads the file, then each write takes one line, added at its end
// as the write is kept (KeptWritesFile); the file is written whole (atomically) only when writes
// leave it. Each write is data: its changes, the run that kept it and its place in that run's
// order (see StoredKeptWriteMark).
class KeptWritesJournal {
public:
    struct Entry {
        QString origin;
        qint64 sequence = 0;
        QString function;
        WriteBatch batch;
    };
    struct Contents {
        QDateTime since;   // when its oldest write was kept: journals are made in this order
        QList<Entry> entries;
        // Its last line was cut short (the machine went down before the disk had it all): that
        // write is not in entries.
        bool lastCutShort = false;
    };

    static QString pathFor(const QString& databasePath, const QString& origin);
    // The journals beside the database, of any run; none of the names other files take there
    // (a working file, one set aside).
    static QStringList find(const QString& databasePath);

    static Outcome<> write(const QString& path, const Contents& contents);
    // The journal's head line, and the line of one write, as the file holds them.
    static QByteArray header(const QDateTime& since);
    static QByteArray line(const Entry& entry);
    // The journal's writes, their schemas taken from classes (which must outlive them); nothing
    // when the file is damaged or names what is not there; why in reason.
    static std::optional<Contents> read(const QString& path, const QList<ObjectSchema>& classes, QString* reason);

    // "1 change", "2 changes": for the console lines that count them.
    static QString changes(qsizetype count);

    // The largest journal read: far beyond what a run keeps while it waits for the database.
    static constexpr qint64 kLargestBytes = 64 * 1024 * 1024;
};

} // namespace ornivel

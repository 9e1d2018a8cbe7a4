#pragma once

#include "platform/core/Result.h"
#include "platform/objectstore/ObjectSchema.h"
#include "platform/objectstore/WriteBatch.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace ornivel {

// The writes one run keeps for a database another program holds, in a file beside the database
// ("<database>.kept-<run>"), rewritten whole (atomically) each time a write is kept, so that a run
// ended by a kill, a signal or a quit leaves them for the next start. Each write is data: its
// changes, the run that kept it and its place in that run's order (see StoredKeptWriteMark).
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
    };

    static QString pathFor(const QString& databasePath, const QString& origin);
    // The journals beside the database, of any run; none of the names other files take there
    // (a working file, one set aside).
    static QStringList find(const QString& databasePath);

    static Outcome<> write(const QString& path, const Contents& contents);
    // The journal's writes, their schemas taken from classes (which must outlive them); nothing
    // when the file is damaged or names what is not there; why in reason.
    static std::optional<Contents> read(const QString& path, const QList<ObjectSchema>& classes, QString* reason);

    // "1 change", "2 changes": for the console lines that count them.
    static QString changes(qsizetype count);

    // The largest journal read: far beyond what a run keeps while it waits for the database.
    static constexpr qint64 kLargestBytes = 64 * 1024 * 1024;
};

} // namespace ornivel

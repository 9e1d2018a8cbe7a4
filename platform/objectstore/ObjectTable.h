#pragma once

#include "platform/core/Result.h"
#include "platform/objectstore/ObjectQuery.h"
#include "platform/objectstore/ObjectRow.h"
#include "platform/objectstore/ObjectSchema.h"
#include "platform/objectstore/SqliteStatement.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

struct sqlite3;

namespace ornivel {

class ColumnReader;

// The SQL of one stored class's table on one connection. Internal to the object store: it
// writes every statement from the schema, binds every value and checks every name it is given.
class ObjectTable {
public:
    ObjectTable(sqlite3* db, const ObjectSchema& schema) : m_db(db), m_schema(schema) {}

    // Each row the query selects, in its order, handed to visit as it is read. The row passed is
    // one buffer refilled for every row: copy what is kept.
    using Visitor = std::function<void(const ObjectRow& row)>;
    Outcome<> selectEach(const ObjectQuery& query, const Visitor& visit) const;
    // The same rows as their columns. Where reversedTies() holds for the query (a descending sort
    // whose ties keep the stored order), each run of rows with equal sort keys comes in reverse
    // stored order and the caller turns it round: sameRun tells whether a row has the sort key of
    // the one before.
    using ColumnVisitor = std::function<void(const ColumnReader& columns, bool sameRun)>;
    Outcome<> selectColumns(const ObjectQuery& query, const ColumnVisitor& visit) const;
    bool reversedTies(const ObjectQuery& query) const { return descendingColumn(query) >= 0; }
    Result<QList<ObjectRow>> select(const ObjectQuery& query) const;
    // How many objects the query selects.
    Result<qint64> count(const ObjectQuery& query) const;
    // The primary key of every every-th object the query selects (the every-th, the 2 every-th, ...),
    // reading that column alone: the last object of each page of that many, from which the next
    // page is read by after(). For orders a cursor reads in (see ObjectQuery::after()).
    Result<QList<PropertyValue>> keysEvery(const ObjectQuery& query, qint64 every) const;
    Result<std::optional<ObjectRow>> find(const PropertyValue& key) const;
    // A plain add fails when the primary key is taken; replacing updates the object with that key
    // in place, so it keeps its position in stored order.
    Outcome<> insert(const ObjectRow& row, bool replaceByKey);
    // Gives the number of objects deleted. The query's sort is ignored.
    Result<qint64> remove(const ObjectQuery& query);

    static QString createTableSql(const ObjectSchema& schema);
    // The class's indexes, each created only when missing.
    static QStringList createIndexesSql(const ObjectSchema& schema);
    static QString createIndexSql(const ObjectSchema& schema, const ObjectSchema::Index& index);
    // The column as ALTER TABLE ADD COLUMN adds it: a required property gets its kind's zero
    // value for the rows already there.
    static QString addColumnSql(const ObjectSchema& schema, const PropertySchema& property);

private:
    // A value to bind and the property it is checked against; none for a window's counts.
    struct Binding {
        const PropertySchema* property;
        PropertyValue value;
    };

    Result<QString> whereClause(const ObjectQuery& query, QList<Binding>& bound) const;
    Result<SqliteStatement> prepareBound(const QString& sql, const QList<Binding>& bound) const;
    // tieColumn: the column of a descending sort read with its ties in reverse stored order (so
    // that SQLite walks the index alone, with no sorting of its own); each run of ties is turned
    // back into stored order here. -1: rows are visited as read.
    int descendingColumn(const ObjectQuery& query) const;
    Outcome<> selectWith(const QString& tail, const QList<Binding>& bound, const Visitor& visit, int tieColumn = -1) const;
    Result<QString> orderedWhere(const ObjectQuery& query, QList<Binding>& bound) const;
    // The condition that selects what comes after the query's cursor.
    Result<QString> cursorClause(const ObjectQuery& query, QList<Binding>& bound) const;

    sqlite3* m_db;
    const ObjectSchema& m_schema;
};

} // namespace ornivel

namespace ornivel {

// Nothing when schema is one of classes, exactly as configured; the error to report otherwise.
std::optional<PlatformError> checkConfiguredClass(const QList<ObjectSchema>& classes, const ObjectSchema& schema);

} // namespace ornivel

/*
 * Turns a class schema and an object query into SQLite statements, runs them and converts cells to
 * and from typed values. Reads build their tail in orderedWhere(), which collects the values to
 * bind in the same order as the placeholders it writes; prepareBound() then checks each value
 * against its property and binds it by position. Results leave either as ObjectRow buffers through
 * selectWith() or as raw columns through selectColumns(). A descending sort that keeps ties in
 * stored order is read with those ties backwards, and selectWith() reverses each run while
 * selectColumns() leaves that to its caller. The text of a statement and its list of bindings must
 * therefore grow together.
 */
#include "platform/objectstore/ObjectTable.h"

#include "platform/objectstore/ColumnReader.h"
#include "platform/objectstore/ObjectStoreError.h"
#include "platform/objectstore/SqliteFunctions.h"
#include "platform/objectstore/SqliteStatement.h"

#include <nlohmann/json.hpp>

#include <QHash>
#include <QStringList>

#include <algorithm>

namespace ornivel {

namespace {

// Supplies the wording for mismatch(), article included, so that it fits after "holds".
QString kindName(PropertyType type)
{
    switch (type) {
    case PropertyType::Integer: return QStringLiteral("an integer");
    case PropertyType::Boolean: return QStringLiteral("a Boolean");
    case PropertyType::Text: return QStringLiteral("a text");
    case PropertyType::Date: return QStringLiteral("a date");
    case PropertyType::Uuid: return QStringLiteral("a UUID");
    case PropertyType::TextList: return QStringLiteral("a list of texts");
    }
    return {};
}

// Must agree with bindValue() and readValue(): the kinds given INTEGER here are the ones bound and
// read as integers there, and selectColumns() relies on the same split to compare sort keys
// without building values.
QString columnType(PropertyType type)
{
    switch (type) {
    case PropertyType::Integer:
    case PropertyType::Boolean:
    case PropertyType::Date:
        return QStringLiteral("INTEGER");
    case PropertyType::Text:
    case PropertyType::Uuid:
    case PropertyType::TextList:
        return QStringLiteral("TEXT");
    }
    return {};
}

// Returns SQL source, with the quotes of text literals included, because it is spliced into a
// DEFAULT clause, where SQLite accepts no bound parameter. Each literal has the stored form
// readValue() expects, so '[]' reads back as an empty list.
QString zeroValue(PropertyType type)
{
    switch (type) {
    case PropertyType::Integer:
    case PropertyType::Boolean:
    case PropertyType::Date:
        return QStringLiteral("0");
    case PropertyType::Text: return QStringLiteral("''");
    case PropertyType::Uuid: return QStringLiteral("'00000000-0000-0000-0000-000000000000'");
    case PropertyType::TextList: return QStringLiteral("'[]'");
    }
    return {};
}

// Absent entries become JSON null and so keep their place: the texts a and b with an absent entry
// between them are stored as ["a",null,"b"], which decodeList() turns back into three entries.
QString encodeList(const TextList& list)
{
    nlohmann::json array = nlohmann::json::array();
    for (const std::optional<QString>& item : list) {
        if (item)
            array.push_back(item->toStdString());
        else
            array.push_back(nullptr);
    }
    // The -1 gives compact output on one line. The replace handler substitutes malformed UTF-8
    // where the default handler would throw out of the bind.
    return QString::fromStdString(array.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// A cell that is not a JSON array reads as an empty list, and an entry that is not a text as an
// absent one: the rest of the object stays readable.
TextList decodeList(const QString& text)
{
    // With exceptions turned off, malformed text gives a discarded value, which is not an array
    // and so takes the empty-list path below.
    const nlohmann::json array = nlohmann::json::parse(text.toStdString(), nullptr, false);
    TextList list;
    if (!array.is_array()) return list;
    for (const nlohmann::json& item : array) {
        if (item.is_string())
            list.append(QString::fromStdString(item.get<std::string>()));
        else
            list.append(std::nullopt);
    }
    return list;
}

// Names the class, the property and the kind it holds, but not the rejected value.
PlatformError mismatch(const ObjectSchema& schema, const PropertySchema& property)
{
    return ObjectStoreError::make(ObjectStoreError::TypeMismatch,
                                  QStringLiteral("%1.%2 holds %3").arg(schema.className(), property.name, kindName(property.type)));
}

// Checks that the value fits the property and binds it.
Outcome<> bindValue(SqliteStatement& statement, int index, const ObjectSchema& schema,
                    const PropertySchema& property, const PropertyValue& value)
{
    // An absent value binds as NULL whatever the property's kind, and optional is not looked at
    // here. insert() refuses absent values for required properties beforehand, while in a
    // condition NULL is a legitimate operand of IS.
    if (std::holds_alternative<std::monostate>(value)) {
        statement.bindNull(index);
        return Outcome<>::success({});
    }
    // No conversion is tried between kinds: a bool given for an Integer property, or a number for
    // a Date, breaks out of the switch and ends in the mismatch error.
    switch (property.type) {
    case PropertyType::Integer:
        if (const auto* v = std::get_if<qint64>(&value)) { statement.bindInteger(index, *v); return Outcome<>::success({}); }
        break;
    case PropertyType::Boolean:
        if (const auto* v = std::get_if<bool>(&value)) { statement.bindInteger(index, *v ? 1 : 0); return Outcome<>::success({}); }
        break;
    case PropertyType::Text:
        if (const auto* v = std::get_if<QString>(&value)) { statement.bindText(index, *v); return Outcome<>::success({}); }
        break;
    case PropertyType::Date:
        // An invalid QDateTime has no meaningful millisecond count, so it is refused as a mismatch
        // and not stored.
        if (const auto* v = std::get_if<QDateTime>(&value); v && v->isValid()) {
            statement.bindInteger(index, v->toMSecsSinceEpoch());
            return Outcome<>::success({});
        }
        break;
    case PropertyType::Uuid:
        if (const auto* v = std::get_if<QUuid>(&value)) {
            statement.bindText(index, v->toString(QUuid::WithoutBraces));
            return Outcome<>::success({});
        }
        break;
    case PropertyType::TextList:
        if (const auto* v = std::get_if<TextList>(&value)) { statement.bindText(index, encodeList(*v)); return Outcome<>::success({}); }
        break;
    }
    return Outcome<>::failure(mismatch(schema, property));
}

// The reverse of bindValue(). NULL is tested first, since a NULL cell read as an integer or a text
// could not be told from a real zero or an empty text.
PropertyValue readValue(const SqliteStatement& statement, int column, PropertyType type)
{
    if (statement.isNull(column)) return {};
    switch (type) {
    case PropertyType::Integer: return statement.integer(column);
    case PropertyType::Boolean: return statement.integer(column) != 0;
    case PropertyType::Text: return statement.text(column);
    // The stored count is relative to the UTC epoch, so the value comes back in UTC even if it was
    // bound from a local time; the instant is the same.
    case PropertyType::Date: return QDateTime::fromMSecsSinceEpoch(statement.integer(column), Qt::UTC);
    case PropertyType::Uuid: return QUuid::fromString(statement.latin1(column));
    case PropertyType::TextList: return decodeList(statement.text(column));
    }
    return {};
}

// Columns follow the order of schema.properties(). Readers depend on it: column i of a result is
// decoded with the type of property i, and insert() lists its placeholders in the same order.
QString columnList(const ObjectSchema& schema)
{
    QStringList names;
    for (const PropertySchema& p : schema.properties()) names.append(sqlIdentifier(p.name));
    return names.join(QLatin1String(", "));
}

// Carries an error from one Result type over to another, as when a failed where clause has to end
// a count.
template <typename T>
Result<T> failed(const PlatformError& error)
{
    return Result<T>::failure(error);
}

} // namespace

// The stored-order column is an INTEGER PRIMARY KEY, which in SQLite is an alias of the rowid.
// insert() leaves it out of its column list, so SQLite assigns the number, normally one above the
// largest in the table, and insertion order becomes stored order.
QString ObjectTable::createTableSql(const ObjectSchema& schema)
{
    QStringList columns{sqlIdentifier(ObjectSchema::orderColumn()) + QStringLiteral(" INTEGER PRIMARY KEY")};
    for (const PropertySchema& p : schema.properties()) {
        QString column = sqlIdentifier(p.name) + QLatin1Char(' ') + columnType(p.type);
        // The table's PRIMARY KEY is already taken by the order column, so the object's key is
        // declared UNIQUE. That constraint is what the ON CONFLICT target in insert() needs. It
        // has no default, whereas a required Integer a becomes a INTEGER NOT NULL DEFAULT 0.
        if (p.primaryKey)
            column += QStringLiteral(" NOT NULL UNIQUE");
        else if (!p.optional)
            column += QStringLiteral(" NOT NULL DEFAULT ") + zeroValue(p.type);
        columns.append(column);
    }
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(sqlIdentifier(schema.className()), columns.join(QLatin1String(", ")));
}

QStringList ObjectTable::createIndexesSql(const ObjectSchema& schema)
{
    QStringList statements;
    for (const ObjectSchema::Index& index : schema.indexes()) statements.append(createIndexSql(schema, index));
    return statements;
}

// Columns keep the order given in index, which decides the sorts and conditions it can serve. The
// stored-order column need not be listed: SQLite ends each index entry with the rowid, so equal
// keys already lie in stored order.
QString ObjectTable::createIndexSql(const ObjectSchema& schema, const ObjectSchema::Index& index)
{
    QStringList columns;
    for (const QString& name : index) columns.append(sqlIdentifier(name));
    return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
        .arg(sqlIdentifier(schema.indexName(index)), sqlIdentifier(schema.className()), columns.join(QLatin1String(", ")));
}

QString ObjectTable::addColumnSql(const ObjectSchema& schema, const PropertySchema& property)
{
    QString column = sqlIdentifier(property.name) + QLatin1Char(' ') + columnType(property.type);
    // SQLite refuses to add a NOT NULL column unless it has a non-null default. An optional column
    // needs none, and existing rows read as absent there.
    if (!property.optional) column += QStringLiteral(" NOT NULL DEFAULT ") + zeroValue(property.type);
    return QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(sqlIdentifier(schema.className()), column);
}

// Builds the conditions joined by AND and appends their values to bound. Names are looked up in
// the schema first, so an unknown one gives an error before any SQL is prepared. Conditions on a
// and b with an empty bound give " WHERE a IS ?1 AND b IS ?2".
Result<QString> ObjectTable::whereClause(const ObjectQuery& query, QList<Binding>& bound) const
{
    QStringList terms;
    for (const ObjectQuery::Condition& condition : query.conditions()) {
        const PropertySchema* property = m_schema.property(condition.property);
        if (!property)
            return failed<QString>(ObjectStoreError::make(ObjectStoreError::UnknownProperty,
                QStringLiteral("%1 has no property \"%2\"").arg(m_schema.className(), condition.property)));
        // A list is stored as JSON text, so comparing it in SQL would compare its encoding; the
        // query is refused.
        if (property->type == PropertyType::TextList)
            return failed<QString>(ObjectStoreError::make(ObjectStoreError::NotSortable,
                QStringLiteral("%1.%2 is a list").arg(m_schema.className(), property->name)));
        // Appended before the term is written, because bound.size() then equals the 1-based number
        // of this value's placeholder. The binding points into the schema, which has to outlive
        // it.
        bound.append({property, condition.value});
        // IS compares like = and also matches an absent value with an absent one.
        terms.append(QStringLiteral("%1 IS ?%2").arg(sqlIdentifier(property->name)).arg(bound.size()));
    }
    // An empty string, so callers can join it to their SQL without a special case.
    if (terms.isEmpty()) return Result<QString>::success(QString());
    return Result<QString>::success(QStringLiteral(" WHERE ") + terms.join(QLatin1String(" AND ")));
}

// Binds entry i of bound to parameter i + 1, since SQLite numbers parameters from 1. A value of
// the wrong kind fails here, before the statement has been stepped.
Result<SqliteStatement> ObjectTable::prepareBound(const QString& sql, const QList<Binding>& bound) const
{
    Result<SqliteStatement> prepared = SqliteStatement::prepare(m_db, sql);
    if (prepared.isFailure()) return prepared;
    for (int i = 0; i < bound.size(); ++i) {
        // A binding of no property is a count of the query's window.
        if (!bound[i].property) {
            prepared.value().bindInteger(i + 1, std::get<qint64>(bound[i].value));
            continue;
        }
        const Outcome<> ok = bindValue(prepared.value(), i + 1, m_schema, *bound[i].property, bound[i].value);
        if (ok.isFailure()) return failed<SqliteStatement>(ok.error());
    }
    return prepared;
}

// Runs the select and visits its rows, reversing runs of equal keys when tieColumn is not
// negative. The reversal holds one run in memory at a time, so a long run of ties costs memory in
// proportion. A failing step returns at once: rows already visited stay visited, and those still
// held back are dropped.
Outcome<> ObjectTable::selectWith(const QString& tail, const QList<Binding>& bound, const Visitor& visit, int tieColumn) const
{
    const QString sql = QStringLiteral("SELECT %1 FROM %2%3").arg(columnList(m_schema), sqlIdentifier(m_schema.className()), tail);
    Result<SqliteStatement> prepared = prepareBound(sql, bound);
    if (prepared.isFailure()) return Outcome<>::failure(prepared.error());
    SqliteStatement& statement = prepared.value();

    // One row, refilled in place: reading allocates only for the values themselves.
    const QList<PropertySchema>& properties = m_schema.properties();
    ObjectRow row(m_schema.propertyNames(), QList<PropertyValue>(properties.size()));
    // With ties to turn round: the row read last waits until the next shows whether it ties.
    ObjectRow pending(m_schema.propertyNames(), QList<PropertyValue>(properties.size()));
    bool hasPending = false;
    QList<ObjectRow> ties; // the earlier rows of the pending row's run, as read
    // The pending row was read last in its run, so it comes first in stored order, followed by the
    // earlier ones backwards. For equal keys at stored places 1, 2, 3 the read gives 3, 2, 1: ties
    // holds 3 and 2, pending is 1, and the visits go 1, 2, 3.
    const auto flush = [&] {
        if (!hasPending) return;
        visit(pending);
        for (auto tie = ties.crbegin(); tie != ties.crend(); ++tie) visit(*tie);
        ties.clear();
        hasPending = false;
    };
    for (;;) {
        const Result<bool> step = statement.step();
        if (step.isFailure()) return Outcome<>::failure(step.error());
        if (!step.value()) break;
        for (int column = 0; column < properties.size(); ++column)
            row.setAt(column, readValue(statement, column, properties[column].type));
        if (tieColumn < 0) {
            visit(row);
            continue;
        }
        // A tie moves the pending row into the run; a different key ends the run and releases it.
        // The copy has to be detached because the pending buffer is refilled by a later read. Two
        // absent keys compare equal and so form a run too.
        if (hasPending && row.valueAt(tieColumn) == pending.valueAt(tieColumn)) ties.append(pending.detached());
        else flush();
        // The row just read becomes the pending one, and the old pending buffer is reused for the
        // next read.
        std::swap(row, pending);
        hasPending = true;
    }
    // The last run has no following row to release it. In reads without ties nothing is pending
    // and this does nothing.
    flush();
    return Outcome<>::success({});
}

// Expects the query to have a cursor, as orderedWhere() checks before calling. The cursor is a
// primary key, and a subselect looks up that object's position. If no object has the key, the
// subselect yields NULL, the comparison is not true for any row, and the read comes back empty.
Result<QString> ObjectTable::cursorClause(const ObjectQuery& query, QList<Binding>& bound) const
{
    const PropertySchema* primaryKey = m_schema.primaryKey();
    if (!primaryKey)
        return failed<QString>(ObjectStoreError::make(ObjectStoreError::NoPrimaryKey,
            QStringLiteral("%1 has no primary key to read after").arg(m_schema.className())));
    const auto& sort = query.sort();
    // Where ties are reversed after the read, the order rows are visited in differs from the order
    // SQL compares them in, so "after this object" would not be a single point in the index.
    if (sort && !sort->ascending && sort->ties == ObjectQuery::Ties::storedOrder)
        return failed<QString>(ObjectStoreError::make(ObjectStoreError::UnsupportedQuery,
            QStringLiteral("%1 is read after an object only in an order whose ties follow the sort").arg(m_schema.className())));
    const PropertySchema* key = sort ? m_schema.property(sort->property) : nullptr;
    if (sort && !key)
        return failed<QString>(ObjectStoreError::make(ObjectStoreError::UnknownProperty,
            QStringLiteral("%1 has no property \"%2\" to sort by").arg(m_schema.className(), sort->property)));
    // Follows the conditions already in bound: with two of them, the cursor's key becomes ?3.
    bound.append({primaryKey, *query.cursor()});
    const QString order = sqlIdentifier(ObjectSchema::orderColumn());
    // The sort key and the stored order together, compared as one value: SQLite walks the sort's
    // index from that point on, with nothing to skip.
    const QString columns = key ? QStringLiteral("(%1, %2)").arg(sqlIdentifier(key->name), order) : order;
    const QString comparison = !sort || sort->ascending ? QStringLiteral(">") : QStringLiteral("<");
    // The subselect needs a plain column list, so mid() strips the parentheses: (a, b) becomes a,
    // b. Sorted ascending by a, with b as the order column, the result reads (a, b) > (SELECT a, b
    // FROM ... WHERE key = ?3).
    return Result<QString>::success(QStringLiteral("%1 %2 (SELECT %3 FROM %4 WHERE %5 = ?%6)")
                                        .arg(columns, comparison, key ? columns.mid(1, columns.size() - 2) : order,
                                             sqlIdentifier(m_schema.className()), sqlIdentifier(primaryKey->name))
                                        .arg(bound.size()));
}

// Builds everything after the table name: conditions, cursor, order, window. Values enter bound in
// that same sequence, and changing one without the other would bind them to the wrong places.
Result<QString> ObjectTable::orderedWhere(const ObjectQuery& query, QList<Binding>& bound) const
{
    Result<QString> where = whereClause(query, bound);
    if (where.isFailure()) return where;
    // The cursor's condition is the first term when the query has no conditions of its own, and
    // otherwise joins them with AND.
    if (query.cursor()) {
        const Result<QString> after = cursorClause(query, bound);
        if (after.isFailure()) return after;
        where = Result<QString>::success(where.value() + (where.value().isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) +
                                         after.value());
    }

    QString order = QStringLiteral(" ORDER BY ");
    if (const auto& sort = query.sort()) {
        const PropertySchema* property = m_schema.property(sort->property);
        if (!property)
            return failed<QString>(ObjectStoreError::make(ObjectStoreError::UnknownProperty,
                QStringLiteral("%1 has no property \"%2\" to sort by").arg(m_schema.className(), sort->property)));
        if (property->type == PropertyType::TextList)
            return failed<QString>(ObjectStoreError::make(ObjectStoreError::NotSortable,
                QStringLiteral("%1.%2 is a list").arg(m_schema.className(), property->name)));
        order += sqlIdentifier(property->name) + (sort->ascending ? QStringLiteral(" ASC, ") : QStringLiteral(" DESC, "));
    }
    // Ties, and every unsorted read, keep the stored order. A descending read takes its ties in
    // reverse, as an index on the sort key gives them, and selectWith() turns each run round,
    // unless the ties are to follow the sort (they then come as read).
    const bool descending = query.sort() && !query.sort()->ascending;
    order += sqlIdentifier(ObjectSchema::orderColumn()) + (descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    if (const auto& window = query.window()) {
        // A bare ? takes the number after the largest used so far. With two conditions and a
        // cursor, LIMIT is parameter 4 and OFFSET parameter 5, matching the two entries appended
        // next, count first. Their null property tells prepareBound() to bind them as plain
        // integers.
        order += QStringLiteral(" LIMIT ? OFFSET ?");
        bound.append({nullptr, PropertyValue(window->count)});
        bound.append({nullptr, PropertyValue(window->offset)});
    }
    return Result<QString>::success(where.value() + order);
}

Outcome<> ObjectTable::selectEach(const ObjectQuery& query, const Visitor& visit) const
{
    QList<Binding> bound;
    const Result<QString> tail = orderedWhere(query, bound);
    if (tail.isFailure()) return Outcome<>::failure(tail.error());
    return selectWith(tail.value(), bound, visit, descendingColumn(query));
}

namespace {
// Exposes the statement's current row without copying it. It holds a reference, so one instance
// serves the whole read and its answers change with each step; a visitor has to take what it wants
// before returning.
class StatementColumns : public ColumnReader {
public:
    explicit StatementColumns(const SqliteStatement& statement) : m_statement(statement) {}
    bool isNull(int column) const override { return m_statement.isNull(column); }
    qint64 integer(int column) const override { return m_statement.integer(column); }
    QString text(int column) const override { return m_statement.text(column); }
    // The view does not own its characters, so convert or copy them if they are needed after the
    // visit.
    QLatin1StringView latin1(int column) const override { return m_statement.latin1(column); }
    TextList textList(int column) const override { return decodeList(m_statement.text(column)); }

private:
    const SqliteStatement& m_statement;
};
} // namespace

// Hands rows over as read, with no ObjectRow in between. Ties are not reversed here: each row is
// compared with the one before, and sameRun passes the outcome to the caller. When tieColumn is -1
// no key is read and sameRun stays false.
Outcome<> ObjectTable::selectColumns(const ObjectQuery& query, const ColumnVisitor& visit) const
{
    QList<Binding> bound;
    const Result<QString> tail = orderedWhere(query, bound);
    if (tail.isFailure()) return Outcome<>::failure(tail.error());
    const QString sql = QStringLiteral("SELECT %1 FROM %2%3").arg(columnList(m_schema), sqlIdentifier(m_schema.className()), tail.value());
    Result<SqliteStatement> prepared = prepareBound(sql, bound);
    if (prepared.isFailure()) return Outcome<>::failure(prepared.error());
    const SqliteStatement& statement = prepared.value();
    const StatementColumns columns(statement);
    const int tieColumn = descendingColumn(query);
    const PropertyType tieType = tieColumn >= 0 ? m_schema.properties()[tieColumn].type : PropertyType::Integer;
    // Numbers and dates are stored as integers and compared as such; other keys as values.
    const bool integerKey = tieType == PropertyType::Integer || tieType == PropertyType::Date || tieType == PropertyType::Boolean;
    PropertyValue previousKey;
    std::optional<qint64> previousInteger; // none also for a null key
    // Needed because previousInteger and previousKey start out empty, just like an absent key.
    // Without it, a first row with a NULL sort key would be reported as continuing a run that does
    // not exist.
    bool first = true;
    for (;;) {
        const Result<bool> step = prepared.value().step();
        if (step.isFailure()) return Outcome<>::failure(step.error());
        if (!step.value()) return Outcome<>::success({});
        bool sameRun = false;
        if (tieColumn >= 0 && integerKey) {
            const std::optional<qint64> key =
                statement.isNull(tieColumn) ? std::nullopt : std::optional<qint64>(statement.integer(tieColumn));
            // Booleans compare as stored: any two non-zero values are both true.
            const auto same = [tieType](const std::optional<qint64>& a, const std::optional<qint64>& b) {
                // Stored values 1 and 2 count as one run here, matching what selectWith() gets by
                // comparing decoded bools. If either key is absent, the plain comparison below
                // decides, and two absent ones are equal.
                if (tieType == PropertyType::Boolean && a && b) return (*a != 0) == (*b != 0);
                return a == b;
            };
            sameRun = !first && same(key, previousInteger);
            previousInteger = key;
            first = false;
        } else if (tieColumn >= 0) {
            // Text and UUID keys are decoded for comparison, one value a row, and moved into
            // previousKey so that it is not copied again.
            PropertyValue key = readValue(statement, tieColumn, tieType);
            sameRun = !first && key == previousKey;
            previousKey = std::move(key);
            first = false;
        }
        visit(columns, sameRun);
    }
}

// Finds the result column whose ties need reversing, or -1 for unsorted and ascending reads and
// for ties that follow the sort. The index is valid for results because columnList() uses the same
// property order.
int ObjectTable::descendingColumn(const ObjectQuery& query) const
{
    const auto& sort = query.sort();
    if (!sort || sort->ascending || sort->ties == ObjectQuery::Ties::sortDirection) return -1;
    const QList<PropertySchema>& properties = m_schema.properties();
    for (int i = 0; i < properties.size(); ++i)
        if (properties[i].name == sort->property) return i;
    // A sort by an unknown name also ends here; reporting it is left to orderedWhere().
    return -1;
}

// Works in two passes: the first walks the ordered rows and keeps the stored-order number of each
// every-th one, the second looks up the primary keys for those numbers. With every = 3 and seven
// rows, places 3 and 6 are kept; the incomplete last page contributes no key.
Result<QList<PropertyValue>> ObjectTable::keysEvery(const ObjectQuery& query, qint64 every) const
{
    using Keys = Result<QList<PropertyValue>>;
    const PropertySchema* primaryKey = m_schema.primaryKey();
    if (!primaryKey)
        return failed<QList<PropertyValue>>(ObjectStoreError::make(ObjectStoreError::NoPrimaryKey,
            QStringLiteral("%1 has no primary key to read").arg(m_schema.className())));
    // A run of ties turned round after the read would move the keys off their places.
    if (reversedTies(query))
        return failed<QList<PropertyValue>>(ObjectStoreError::make(ObjectStoreError::UnsupportedQuery,
            QStringLiteral("%1 gives its keys only in an order whose ties follow the sort").arg(m_schema.className())));
    QList<Binding> bound;
    const Result<QString> tail = orderedWhere(query, bound);
    if (tail.isFailure()) return failed<QList<PropertyValue>>(tail.error());
    const QString order = sqlIdentifier(ObjectSchema::orderColumn());
    const QString table = sqlIdentifier(m_schema.className());
    // The walk reads the stored order alone, which the sort's index holds: no row is visited.
    QList<qint64> places;
    {
        Result<SqliteStatement> walk = prepareBound(QStringLiteral("SELECT %1 FROM %2%3").arg(order, table, tail.value()), bound);
        if (walk.isFailure()) return failed<QList<PropertyValue>>(walk.error());
        // Zero or a negative count is treated as 1, which returns every key and avoids a division
        // by zero in the remainder below.
        const qint64 stride = std::max<qint64>(1, every);
        for (qint64 place = 1;; ++place) {
            const Result<bool> step = walk.value().step();
            if (step.isFailure()) return failed<QList<PropertyValue>>(step.error());
            if (!step.value()) break;
            if (place % stride == 0) places.append(walk.value().integer(0));
        }
    }
    // Then the keys of the rows kept, a few hundred a statement.
    constexpr qsizetype kAtOnce = 500;
    // IN promises no order for its results, so keys are collected by stored-order number and put
    // back into the order of places at the end.
    QHash<qint64, PropertyValue> keyAt;
    keyAt.reserve(places.size());
    for (qsizetype first = 0; first < places.size(); first += kAtOnce) {
        const qsizetype n = std::min(kAtOnce, places.size() - first);
        QStringList marks(n, QStringLiteral("?"));
        Result<SqliteStatement> keys = SqliteStatement::prepare(
            m_db, QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 IN (%4)").arg(order, sqlIdentifier(primaryKey->name), table, marks.join(u',')));
        if (keys.isFailure()) return failed<QList<PropertyValue>>(keys.error());
        for (qsizetype i = 0; i < n; ++i) keys.value().bindInteger(int(i + 1), places[first + i]);
        for (;;) {
            const Result<bool> step = keys.value().step();
            if (step.isFailure()) return failed<QList<PropertyValue>>(step.error());
            if (!step.value()) break;
            keyAt.insert(keys.value().integer(0), readValue(keys.value(), 1, primaryKey->type));
        }
    }
    QList<PropertyValue> found;
    found.reserve(places.size());
    // A number for which no row was found gives an empty value, so the list keeps one entry for
    // each place.
    for (const qint64 place : places) found.append(keyAt.value(place));
    return Keys::success(std::move(found));
}

// Uses whereClause() alone, so conditions narrow the count while sort, cursor and window have no
// part in it: 40 matches count as 40 even under a window of 10.
Result<qint64> ObjectTable::count(const ObjectQuery& query) const
{
    QList<Binding> bound;
    const Result<QString> where = whereClause(query, bound);
    if (where.isFailure()) return failed<qint64>(where.error());
    Result<SqliteStatement> prepared =
        prepareBound(QStringLiteral("SELECT count(*) FROM %1%2").arg(sqlIdentifier(m_schema.className()), where.value()), bound);
    if (prepared.isFailure()) return failed<qint64>(prepared.error());
    const Result<bool> row = prepared.value().step();
    if (row.isFailure()) return failed<qint64>(row.error());
    return Result<qint64>::success(row.value() ? prepared.value().integer(0) : 0);
}

// Each row is detached before it is kept, since the visitor's argument is a buffer that the next
// read overwrites.
Result<QList<ObjectRow>> ObjectTable::select(const ObjectQuery& query) const
{
    QList<ObjectRow> rows;
    const Outcome<> read = selectEach(query, [&rows](const ObjectRow& row) { rows.append(row.detached()); });
    if (read.isFailure()) return failed<QList<ObjectRow>>(read.error());
    return Result<QList<ObjectRow>>::success(std::move(rows));
}

// The UNIQUE constraint allows at most one match. No match is a success holding nothing, while a
// key of the wrong kind is a failure from bindValue(). The comparison is = and not IS, so an
// absent key matches nothing.
Result<std::optional<ObjectRow>> ObjectTable::find(const PropertyValue& key) const
{
    using Found = Result<std::optional<ObjectRow>>;
    const PropertySchema* primaryKey = m_schema.primaryKey();
    if (!primaryKey)
        return Found::failure(ObjectStoreError::make(ObjectStoreError::NoPrimaryKey,
            QStringLiteral("%1 has no primary key").arg(m_schema.className())));
    const QList<Binding> bound{{primaryKey, key}};
    std::optional<ObjectRow> found;
    const Outcome<> read = selectWith(QStringLiteral(" WHERE %1 = ?1").arg(sqlIdentifier(primaryKey->name)), bound,
                                      [&found](const ObjectRow& row) { found = row.detached(); });
    if (read.isFailure()) return Found::failure(read.error());
    return Found::success(std::move(found));
}

// Writes all properties of the class in schema order. With replaceByKey the statement becomes an
// upsert; without it a taken key makes run() fail on the UNIQUE constraint.
Outcome<> ObjectTable::insert(const ObjectRow& row, bool replaceByKey)
{
    const PropertySchema* primaryKey = m_schema.primaryKey();
    if (replaceByKey && !primaryKey)
        return Outcome<>::failure(ObjectStoreError::make(ObjectStoreError::NoPrimaryKey,
            QStringLiteral("%1 has no primary key").arg(m_schema.className())));

    QList<Binding> bound;
    QStringList placeholders;
    QStringList updates;
    // When the row shares the schema's own list of names, position i in the row is property i, and
    // values can be taken by index. Any other row, even one with equal names, is read by name.
    const bool laidOut = row.names().isSharedWith(m_schema.propertyNames());
    for (qsizetype i = 0; i < m_schema.properties().size(); ++i) {
        const PropertySchema& p = m_schema.properties()[i];
        const PropertyValue& value = laidOut ? row.valueAt(i) : row.value(p.name);
        // Checked here so that the error names the property; the column's DEFAULT would not step
        // in, because a NULL is bound explicitly.
        if (!p.optional && std::holds_alternative<std::monostate>(value))
            return Outcome<>::failure(ObjectStoreError::make(ObjectStoreError::MissingValue,
                QStringLiteral("%1.%2 needs a value").arg(m_schema.className(), p.name)));
        bound.append({&p, value});
        placeholders.append(QStringLiteral("?%1").arg(bound.size()));
        // The key is left out of the update since it is what matched. Here excluded is SQLite's
        // name for the row that could not be inserted.
        if (!p.primaryKey) updates.append(QStringLiteral("%1 = excluded.%1").arg(sqlIdentifier(p.name)));
    }

    QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(sqlIdentifier(m_schema.className()), columnList(m_schema), placeholders.join(QLatin1String(", ")));
    if (replaceByKey) {
        // Updating in place keeps the row's order number, where INSERT OR REPLACE would delete the
        // row and give it a new one. A class with nothing but its key has no column to set, and an
        // empty SET is a syntax error, hence DO NOTHING.
        sql += QStringLiteral(" ON CONFLICT (%1) DO ").arg(sqlIdentifier(primaryKey->name));
        sql += updates.isEmpty() ? QStringLiteral("NOTHING") : QStringLiteral("UPDATE SET ") + updates.join(QLatin1String(", "));
    }
    Result<SqliteStatement> prepared = prepareBound(sql, bound);
    if (prepared.isFailure()) return Outcome<>::failure(prepared.error());
    return prepared.value().run();
}

// Only the query's conditions limit what is deleted; with none, the statement empties the table.
Result<qint64> ObjectTable::remove(const ObjectQuery& query)
{
    QList<Binding> bound;
    const Result<QString> where = whereClause(query, bound);
    if (where.isFailure()) return failed<qint64>(where.error());
    Result<SqliteStatement> prepared =
        prepareBound(QStringLiteral("DELETE FROM %1%2").arg(sqlIdentifier(m_schema.className()), where.value()), bound);
    if (prepared.isFailure()) return failed<qint64>(prepared.error());
    const Outcome<> ran = prepared.value().run();
    if (ran.isFailure()) return failed<qint64>(ran.error());
    // SQLite keeps this count per connection for the latest completed write, so it has to be read
    // before another statement changes rows on m_db.
    return Result<qint64>::success(sqlite().sqlite3_changes64(m_db));
}

} // namespace ornivel

namespace ornivel {

// The first class with the same name decides. It must equal schema as a whole, so a schema that
// shares the name but differs in content is refused with its own message, under the same
// UnknownClass code as a name not found at all.
std::optional<PlatformError> checkConfiguredClass(const QList<ObjectSchema>& classes, const ObjectSchema& schema)
{
    for (const ObjectSchema& configured : classes) {
        if (configured.className() != schema.className()) continue;
        if (configured == schema) return std::nullopt;
        return ObjectStoreError::make(ObjectStoreError::UnknownClass,
            QStringLiteral("%1 differs from the class the store was opened with").arg(schema.className()));
    }
    return ObjectStoreError::make(ObjectStoreError::UnknownClass,
        QStringLiteral("%1 is not a class of this store").arg(schema.className()));
}

} // namespace ornivel

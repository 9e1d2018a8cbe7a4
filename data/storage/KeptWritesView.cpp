/*
 * Answers a query or a count as if the kept writes were already in the database. The constructor
 * replays the changes in order into a list of kept rows, a list of deleted keys and two flags, one
 * of which says whether this can work at all. Callers ask overlays or overlaysCount first, since
 * select and count do not check that flag themselves. select reads a page from the store, drops
 * deleted objects, merges in the kept rows and cuts the window last; count adds and subtracts
 * instead.
 */
#include "data/storage/KeptWritesView.h"

#include "platform/objectstore/ObjectStore.h"
#include "platform/objectstore/RowSelection.h"

#include <algorithm>

namespace ornivel {

namespace {

// some means that the conditions alone cannot tell: the deletion may in fact reach all, part or
// none of the objects.
enum class Reach { none, every, some };

// Which of the objects the query's conditions select a deletion by conditions reaches.
Reach reachOf(const QList<ObjectQuery::Condition>& deletion, const QList<ObjectQuery::Condition>& query)
{
    // For a query with a = 5 and b = 2, deleting where a = 5 gives every, where a = 7 gives none,
    // and where c = 1 gives some. A deletion without conditions skips the loop and gives every.
    bool covered = true;
    for (const ObjectQuery::Condition& condition : deletion) {
        const bool sameProperty = std::any_of(query.begin(), query.end(), [&](const ObjectQuery::Condition& c) {
            return c.property == condition.property && c.value != condition.value;
        });
        if (sameProperty) return Reach::none;
        if (!query.contains(condition)) covered = false;
    }
    return covered ? Reach::every : Reach::some;
}

} // namespace

// The schema is held by reference and must outlive the view. The order of the changes matters,
// because a deletion takes out the rows kept before it and spares those added after it.
KeptWritesView::KeptWritesView(const ObjectSchema& schema, const QList<WriteBatch::Change>& changes,
                               const QList<ObjectQuery::Condition>& conditions)
    : m_schema(schema), m_conditions(conditions)
{
    using Kind = WriteBatch::Kind;
    const PropertySchema* primaryKey = schema.primaryKey();
    const auto keyOf = [primaryKey](const ObjectRow& row) { return primaryKey ? row.value(primaryKey->name) : PropertyValue(); };
    const auto hasKey = [&](const PropertyValue& key) {
        // The test holds its own copy of key, as the one passed in may be a temporary. Without a
        // primary key it matches no row.
        return [&, key](const ObjectRow& row) { return primaryKey && keyOf(row) == key; };
    };
    for (const WriteBatch::Change& change : changes) {
        switch (change.kind) {
        case Kind::add: m_rows.append(change.row); break;
        case Kind::addOrUpdate: {
            if (!primaryKey) {
                m_rows.append(change.row);
                break;
            }
            const auto at = std::find_if(m_rows.begin(), m_rows.end(), hasKey(keyOf(change.row)));
            // The newer row takes the old one's position, which keeps m_rows in stored order.
            if (at != m_rows.end()) *at = change.row;
            else m_overlays = false; // it may update a stored object in its place
            break;
        }
        case Kind::remove:
            if (!primaryKey) break;
            m_rows.removeIf(hasKey(change.key));
            // A key is listed once, because count takes one off for each and select reads that
            // many rows more. It stays listed when a later change adds the key again: the stored
            // object is hidden and the new one shows from m_rows.
            if (!hidden(change.key)) m_hiddenKeys.append(change.key);
            break;
        case Kind::removeAll:
            m_rows.removeIf([&](const ObjectRow& row) { return RowSelection::matches(row, change.query.conditions()); });
            switch (reachOf(change.query.conditions(), conditions)) {
            case Reach::none: break;
            case Reach::every: m_storedCleared = true; break;
            case Reach::some: m_overlays = false; break;
            }
            break;
        }
    }
    // The filter waits until the replay is done. If a row with a = 1 is added and then updated to
    // a = 5, a query for a = 5 would have lost the first early, and the update would have found no
    // kept row to replace.
    m_rows.removeIf([&](const ObjectRow& row) { return !RowSelection::matches(row, conditions); });
}

bool KeptWritesView::hidden(const PropertyValue& key) const
{
    return m_hiddenKeys.contains(key);
}

bool KeptWritesView::kept(const PropertyValue& key) const
{
    const PropertySchema* primaryKey = m_schema.primaryKey();
    return primaryKey && std::any_of(m_rows.begin(), m_rows.end(), [&](const ObjectRow& row) { return row.value(primaryKey->name) == key; });
}

bool KeptWritesView::overlays(const ObjectQuery& query) const
{
    if (!m_overlays) return false;
    // A page that begins after an object the changes touch begins where only the whole list says.
    return !query.cursor() || (!hidden(*query.cursor()) && !kept(*query.cursor()));
}

Result<QList<ObjectRow>> KeptWritesView::select(const ObjectStore* store, const ObjectQuery& query) const
{
    using Rows = Result<QList<ObjectRow>>;
    const PropertySchema* primaryKey = m_schema.primaryKey();
    const std::optional<ObjectQuery::Sort>& sort = query.sort();
    // Whether a kept object comes before a stored one in the query's order: kept ones are later in
    // stored order.
    const auto before = [&sort](const ObjectRow& keptRow, const ObjectRow& storedRow) {
        if (!sort) return false;
        const PropertyValue& k = keptRow.value(sort->property);
        const PropertyValue& s = storedRow.value(sort->property);
        if (k != s) return sort->ascending ? k < s : s < k;
        // On equal values a kept row goes first only if the sort is descending and ties follow its
        // direction, which reverses stored order.
        return !sort->ascending && sort->ties == ObjectQuery::Ties::sortDirection;
    };

    std::optional<ObjectRow> cursorRow;
    if (query.cursor()) {
        if (m_storedCleared || !store) return Rows::success({});
        const Result<std::optional<ObjectRow>> found = store->find(m_schema, *query.cursor());
        if (found.isFailure()) return Rows::failure(found.error());
        // A cursor object that is gone or outside the conditions gives an empty page, not an
        // error.
        if (!found.value() || !RowSelection::matches(*found.value(), m_conditions)) return Rows::success({});
        cursorRow = found.value();
    }

    QList<ObjectRow> stored;
    if (!m_storedCleared && store) {
        // The page starts at 0 because merging shifts positions. With offset 20, count 10 and 2
        // deleted keys it asks for 32 rows, so 30 remain even if both are among them.
        ObjectQuery page;
        for (const ObjectQuery::Condition& condition : m_conditions) page.where(condition.property, condition.value);
        if (sort) page.sorted(sort->property, sort->ascending, sort->ties);
        if (query.cursor()) page.after(*query.cursor());
        // Long enough that, less the objects the changes delete, the window is still whole.
        if (const auto& window = query.window()) page.windowed(0, window->offset + window->count + m_hiddenKeys.size());
        Rows read = store->objects(m_schema, page);
        if (read.isFailure()) return read;
        stored = std::move(read).value();
        if (primaryKey && !m_hiddenKeys.isEmpty())
            stored.removeIf([&](const ObjectRow& row) { return hidden(row.value(primaryKey->name)); });
    }

    // Only the sort is passed on: m_rows is already filtered, and the window applies to the merged
    // list.
    ObjectQuery order;
    if (sort) order.sorted(sort->property, sort->ascending, sort->ties);
    QList<ObjectRow> kept = RowSelection::select(m_schema, order, m_rows);
    // The store skips its own rows up to the cursor; kept rows that sort before it are dropped
    // here. Without a sort they all stay, since they follow the stored ones.
    if (cursorRow) kept.removeIf([&](const ObjectRow& row) { return before(row, *cursorRow); });

    QList<ObjectRow> merged;
    merged.reserve(stored.size() + kept.size());
    qsizetype k = 0;
    // Both lists are in the query's order, so one pass merges them, and a stored row goes first
    // unless before says otherwise.
    for (const ObjectRow& row : stored) {
        while (k < kept.size() && before(kept[k], row)) merged.append(kept[k++]);
        merged.append(row);
    }
    while (k < kept.size()) merged.append(kept[k++]);
    if (const auto& window = query.window()) {
        // Both ends are clamped: of 25 merged rows, offset 20 and count 10 give the last 5, and
        // offset 40 gives none.
        const qsizetype from = qsizetype(std::min<qint64>(window->offset, merged.size()));
        return Rows::success(merged.mid(from, qsizetype(std::min<qint64>(window->count, merged.size() - from))));
    }
    return Rows::success(merged);
}

Result<qint64> KeptWritesView::count(const ObjectStore* store) const
{
    qint64 total = m_rows.size();
    if (m_storedCleared || !store) return Result<qint64>::success(total);
    ObjectQuery conditions;
    for (const ObjectQuery::Condition& condition : m_conditions) conditions.where(condition.property, condition.value);
    const Result<qint64> counted = store->count(m_schema, conditions);
    if (counted.isFailure()) return counted;
    total += counted.value();
    // Each deleted key that a stored object of the query has.
    for (const PropertyValue& key : m_hiddenKeys) {
        const Result<std::optional<ObjectRow>> found = store->find(m_schema, key);
        if (found.isFailure()) return Result<qint64>::failure(found.error());
        // A deleted key counts against the total only if the store's count included its object.
        // With 10 stored, 3 kept and 4 deleted keys, of which 2 match, the result is 11.
        if (found.value() && RowSelection::matches(*found.value(), m_conditions)) --total;
    }
    return Result<qint64>::success(total);
}

} // namespace ornivel

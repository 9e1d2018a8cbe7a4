/*
 * Answers a query over rows held in memory by filtering, sorting, skipping to the cursor and
 * cutting the window, in that order. The order matters: the cursor is looked up among rows already
 * filtered and sorted, and the window counts from the row after it. WriteBatch shares the
 * condition test for its own in-memory removals.
 */
#include "platform/objectstore/RowSelection.h"

#include <algorithm>
#include <numeric>

namespace ornivel {

bool RowSelection::matches(const ObjectRow& row, const QList<ObjectQuery::Condition>& conditions)
{
    return std::all_of(conditions.begin(), conditions.end(),
                       [&row](const ObjectQuery::Condition& condition) { return row.value(condition.property) == condition.value; });
}

QList<ObjectRow> RowSelection::select(const ObjectSchema& schema, const ObjectQuery& query, QList<ObjectRow> storedOrder)
{
    storedOrder.removeIf([&](const ObjectRow& row) { return !matches(row, query.conditions()); });
    // Positions in stored order break ties as the store does.
    std::vector<qsizetype> order(std::size_t(storedOrder.size()));
    std::iota(order.begin(), order.end(), qsizetype(0));
    if (const auto& sort = query.sort()) {
        const bool tiesReversed = !sort->ascending && sort->ties == ObjectQuery::Ties::sortDirection;
        std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
            const PropertyValue& left = storedOrder[a].value(sort->property);
            const PropertyValue& right = storedOrder[b].value(sort->property);
            // Variants compare by kind first, so an absent value sorts below a present one.
            if (left != right) return sort->ascending ? left < right : right < left;
            // With tiesReversed, equal rows at positions 0, 1, 2 come out as 2, 1, 0; otherwise
            // this is false and the stable sort keeps 0, 1, 2.
            return tiesReversed && a > b;
        });
    }
    QList<ObjectRow> selected;
    selected.reserve(storedOrder.size());
    for (const qsizetype i : order) selected.append(storedOrder[i]);

    if (const auto& cursor = query.cursor()) {
        const PropertySchema* key = schema.primaryKey();
        const auto at = std::find_if(selected.begin(), selected.end(),
                                     [&](const ObjectRow& row) { return key && row.value(key->name) == *cursor; });
        // A cursor whose object is gone or was filtered out gives no rows, rather than starting
        // again from the first.
        if (at == selected.end()) return {};
        selected.erase(selected.begin(), at + 1);
    }
    if (const auto& window = query.window()) {
        // Both ends are clamped: of 5 rows, offset 3 and count 10 give the last two, and offset 9
        // gives none.
        const qsizetype from = qsizetype(std::min<qint64>(window->offset, selected.size()));
        selected = selected.mid(from, qsizetype(std::min<qint64>(window->count, selected.size() - from)));
    }
    return selected;
}

} // namespace ornivel

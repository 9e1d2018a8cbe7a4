#include "features/blocks/prompt/history/PromptHistoryRows.h"

#include "data/storage/LocalStorageFactory.h"

#include <QList>
#include <QUuid>

#include <algorithm>
#include <optional>
#include <utility>

namespace ornivel {

namespace {
// Entries this near an end are counted to from it: no dearer than a page read by key.
constexpr qsizetype kCountedRows = 2 * PromptHistoryRows::kPageRows;

QList<PromptData> turnedRound(QList<PromptData> rows)
{
    std::reverse(rows.begin(), rows.end());
    return rows;
}
} // namespace

struct PromptHistoryRows::State {
    LocalStorageFactory* storage = nullptr;
    QString sortedBy;
    bool ascending = false;
    qsizetype count = 0;
    // The pages read lately, the latest last.
    QList<std::pair<qsizetype, QList<PromptData>>> pages;
    // The id of the last entry of every page, read once when a page far from the ends and from any
    // kept page is first asked for: the key each such page is read after.
    std::optional<QList<QUuid>> edges;

    const QList<PromptData>* kept(qsizetype number) const
    {
        for (const auto& page : pages)
            if (page.first == number && !page.second.isEmpty()) return &page.second;
        return nullptr;
    }

    qsizetype rowsOf(qsizetype number) const { return std::min(kPageRows, count - number * kPageRows); }

    // A page costs what the first does wherever it lies: the one after a kept page is read from
    // its last entry on, the one before from its first entry back, the last ones in the order
    // turned round. A page far from these is read after the last entry of the page before it,
    // whose id one pass over the ids alone keeps for every page; only pages near an end are
    // counted to, from that end.
    QList<PromptData> read(qsizetype number)
    {
        const qsizetype rows = rowsOf(number);
        QList<PromptData> read;
        if (const QList<PromptData>* before = kept(number - 1); before && before->size() == kPageRows)
            read = storage->getPromptsAfter(sortedBy, ascending, before->last().id, rows);
        else if (const QList<PromptData>* after = kept(number + 1))
            read = turnedRound(storage->getPromptsAfter(sortedBy, !ascending, after->first().id, rows));
        // An entry read from may have gone meanwhile (another run of the program deleted it).
        if (read.size() == rows) return read;
        const qsizetype first = number * kPageRows;
        const qsizetype fromTheEnd = count - first - rows;
        if (std::min(first, fromTheEnd) >= kCountedRows) {
            if (!edges) edges = storage->getPromptIdsEvery(sortedBy, ascending, kPageRows);
            if (number - 1 < edges->size()) read = storage->getPromptsAfter(sortedBy, ascending, edges->at(number - 1), rows);
            if (read.size() == rows) return read;
        }
        if (first <= fromTheEnd) return storage->getPrompts(sortedBy, ascending, first, rows);
        return turnedRound(storage->getPrompts(sortedBy, !ascending, fromTheEnd, rows));
    }

    const QList<PromptData>& page(qsizetype number)
    {
        for (qsizetype i = 0; i < pages.size(); ++i) {
            if (pages[i].first != number) continue;
            if (i != pages.size() - 1) pages.move(i, pages.size() - 1);
            return pages.last().second;
        }
        QList<PromptData> rows = read(number);
        if (pages.size() >= kPagesKept) pages.removeFirst();
        pages.append({number, std::move(rows)});
        return pages.last().second;
    }
};

PromptHistoryRows::PromptHistoryRows(LocalStorageFactory& storage, QString sortedBy, bool ascending)
    : m_state(std::make_shared<State>())
{
    m_state->storage = &storage;
    m_state->sortedBy = std::move(sortedBy);
    m_state->ascending = ascending;
    m_state->count = storage.countPrompts();
}

qsizetype PromptHistoryRows::size() const { return m_state ? m_state->count : 0; }

std::optional<PromptData> PromptHistoryRows::at(qsizetype i) const
{
    if (!m_state || i < 0 || i >= m_state->count) return std::nullopt;
    const QList<PromptData>& rows = m_state->page(i / kPageRows);
    const qsizetype within = i % kPageRows;
    if (within >= rows.size()) return std::nullopt;
    return rows[within];
}

qsizetype PromptHistoryRows::keptRows() const
{
    qsizetype kept = 0;
    if (m_state)
        for (const auto& page : m_state->pages) kept += page.second.size();
    return kept;
}

} // namespace ornivel

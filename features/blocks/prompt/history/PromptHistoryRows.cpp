#include "features/blocks/prompt/history/PromptHistoryRows.h"

#include "data/storage/LocalStorageFactory.h"

#include <QList>
#include <QUuid>

#include <algorithm>
#include <memory>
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

// Entries whose places in the rows are known: the last entry of every page as the pass over the
// ids found it, each moved up a place by every delete before it since.
struct Edges {
    QList<QUuid> ids;
    QList<qsizetype> places; // rising

    static Edges ofPages(const QList<QUuid>& ids)
    {
        Edges edges;
        edges.ids = ids;
        edges.places.reserve(ids.size());
        for (qsizetype i = 0; i < ids.size(); ++i) edges.places.append((i + 1) * PromptHistoryRows::kPageRows - 1);
        return edges;
    }

    // The last edge before place, if there is one.
    std::optional<qsizetype> lastBefore(qsizetype place) const
    {
        const auto after = std::lower_bound(places.cbegin(), places.cend(), place);
        if (after == places.cbegin()) return std::nullopt;
        return qsizetype(after - places.cbegin()) - 1;
    }

    // The edges once the entry at place is gone: an edge on it goes too, those after move up one.
    Edges without(qsizetype place) const
    {
        Edges moved;
        moved.ids.reserve(ids.size());
        moved.places.reserve(places.size());
        for (qsizetype i = 0; i < ids.size(); ++i) {
            if (places[i] == place) continue;
            moved.ids.append(ids[i]);
            moved.places.append(places[i] > place ? places[i] - 1 : places[i]);
        }
        return moved;
    }
};
} // namespace

struct PromptHistoryRows::State {
    LocalStorageFactory* storage = nullptr;
    QString sortedBy;
    bool ascending = false;
    qsizetype count = 0;
    // The pages read lately, the latest last.
    QList<std::pair<qsizetype, QList<PromptData>>> pages;
    std::optional<Edges> edges;
    // While a worker walks the ids for the edges.
    bool walking = false;

    static std::shared_ptr<State> made(LocalStorageFactory& storage, QString sortedBy, bool ascending)
    {
        auto state = std::make_shared<State>();
        state->storage = &storage;
        state->sortedBy = std::move(sortedBy);
        state->ascending = ascending;
        state->count = storage.countPrompts();
        return state;
    }

    // Some page lies far from both ends, where only an edge reads it by key.
    bool hasFarPages() const { return count >= 2 * kCountedRows + kPageRows; }

    // The edges are walked for on a worker and handed back here, to this state alone: a state
    // gone meanwhile drops them.
    static void walkAside(const std::shared_ptr<State>& state)
    {
        if (!state->hasFarPages()) return;
        const std::weak_ptr<State> weak = state;
        state->walking = state->storage->getPromptIdsEveryAside(
            state->sortedBy, state->ascending, kPageRows, [weak](std::optional<QList<QUuid>> ids) {
                const std::shared_ptr<State> walked = weak.lock();
                if (!walked) return;
                walked->walking = false;
                if (ids && !walked->edges) walked->edges = Edges::ofPages(*ids);
            });
    }

    const QList<PromptData>* kept(qsizetype number) const
    {
        for (const auto& page : pages)
            if (page.first == number && !page.second.isEmpty()) return &page.second;
        return nullptr;
    }

    qsizetype rowsOf(qsizetype number) const { return std::min(kPageRows, count - number * kPageRows); }

    // A page costs what the first does wherever it lies: the one after a kept page is read from
    // its last entry on, the one before from its first entry back, the last ones in the order
    // turned round. A page far from these is read after the kept edge just before it; only pages
    // near an end are counted to, from that end, and far ones while the edges are still walked for.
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
            // Walked here where no worker was asked to, or could: while the history's writes wait.
            if (!edges && !walking) edges = Edges::ofPages(storage->getPromptIdsEvery(sortedBy, ascending, kPageRows));
            if (const std::optional<qsizetype> edge = edges ? edges->lastBefore(first) : std::nullopt)
                read = storage->getPromptsAfter(sortedBy, ascending, edges->ids[*edge], rows, first - edges->places[*edge] - 1);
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
    : m_state(State::made(storage, std::move(sortedBy), ascending))
{
}

void PromptHistoryRows::findEdgesAside() const
{
    if (m_state && m_state->storage && !m_state->edges && !m_state->walking) State::walkAside(m_state);
}

PromptHistoryRows PromptHistoryRows::withoutRow(qsizetype row) const
{
    if (!m_state || !m_state->storage) return {};
    PromptHistoryRows next;
    next.m_state = State::made(*m_state->storage, m_state->sortedBy, m_state->ascending);
    // Moved only where the count shows that one entry went and nothing else changed meanwhile.
    const bool oneGone = next.m_state->count == m_state->count - 1 && row >= 0 && row < m_state->count;
    if (m_state->edges && oneGone) next.m_state->edges = m_state->edges->without(row);
    else if (m_state->edges || m_state->walking) State::walkAside(next.m_state);
    return next;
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

bool PromptHistoryRows::keepsEdges() const { return m_state && m_state->edges.has_value(); }

qsizetype PromptHistoryRows::keptRows() const
{
    qsizetype kept = 0;
    if (m_state)
        for (const auto& page : m_state->pages) kept += page.second.size();
    return kept;
}

} // namespace ornivel

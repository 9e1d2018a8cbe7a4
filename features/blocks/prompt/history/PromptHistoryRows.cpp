#include "features/blocks/prompt/history/PromptHistoryRows.h"

#include "data/storage/LocalStorageFactory.h"

#include <QList>

#include <utility>

namespace ornivel {

struct PromptHistoryRows::State {
    LocalStorageFactory* storage = nullptr;
    QString sortedBy;
    bool ascending = false;
    qsizetype count = 0;
    // The pages read lately, the latest last.
    QList<std::pair<qsizetype, QList<PromptData>>> pages;

    const QList<PromptData>& page(qsizetype number)
    {
        for (qsizetype i = 0; i < pages.size(); ++i) {
            if (pages[i].first != number) continue;
            if (i != pages.size() - 1) pages.move(i, pages.size() - 1);
            return pages.last().second;
        }
        if (pages.size() >= kPagesKept) pages.removeFirst();
        pages.append({number, storage->getPrompts(sortedBy, ascending, number * kPageRows, kPageRows)});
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

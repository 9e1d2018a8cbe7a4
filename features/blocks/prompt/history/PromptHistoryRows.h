#pragma once

#include "data/storage/PromptData.h"

#include <QString>

#include <memory>
#include <optional>

namespace ornivel {

class LocalStorageFactory;

// The entries of the prompt history in the order the sheet lists them, read from the database a
// page of rows at a time as the list asks for them; only the last few pages are kept, so a
// history of any length holds about as much as the rows on show. A page next to a kept one is
// read from that page's edge entry, the last pages from the end, and a page far from both from
// the last entry of the page before, whose id one pass over the ids alone keeps for every page
// at the first such jump; so scrolling and jumping anywhere cost what the first page does. The
// number of rows is read once, when made: a change to the history is a new value. Copies share what they read.
class PromptHistoryRows {
public:
    static constexpr qsizetype kPageRows = 64;
    static constexpr int kPagesKept = 4;

    PromptHistoryRows() = default;
    PromptHistoryRows(LocalStorageFactory& storage, QString sortedBy, bool ascending);

    qsizetype size() const;
    bool isEmpty() const { return size() == 0; }
    // Entry i, its page read now if it is not kept; none outside the rows, or when the database
    // no longer gives it.
    std::optional<PromptData> at(qsizetype i) const;
    // How many entries are held now, read and not yet let go of.
    qsizetype keptRows() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace ornivel

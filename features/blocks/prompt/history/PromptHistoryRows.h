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
// the kept edge just before it: the id of the last entry of every page, which one pass over the
// ids alone finds (on a worker, once findEdgesAside() is called, else at the first such jump), and
// which a delete moves rather than loses; so scrolling and jumping anywhere cost what the first
// page does. The number of rows is read when made: a change to the history is a new value.
// Copies share what they read.
class PromptHistoryRows {
public:
    static constexpr qsizetype kPageRows = 64;
    static constexpr int kPagesKept = 4;

    PromptHistoryRows() = default;
    PromptHistoryRows(LocalStorageFactory& storage, QString sortedBy, bool ascending);

    // Has a worker walk the ids for the edges now, where some page lies far from both ends, so
    // that the first jump there finds them; they come back on the main thread. A jump that comes
    // before them counts to its page from the nearer end.
    void findEdgesAside() const;
    // The rows once the entry in row has been deleted from the history: counted again, with the
    // edges kept and moved past the row (walked for again aside where they cannot be), and no
    // page kept.
    PromptHistoryRows withoutRow(qsizetype row) const;

    qsizetype size() const;
    bool isEmpty() const { return size() == 0; }
    // Entry i, its page read now if it is not kept; none outside the rows, or when the database
    // no longer gives it.
    std::optional<PromptData> at(qsizetype i) const;
    // How many entries are held now, read and not yet let go of.
    qsizetype keptRows() const;
    // Whether the pages' edges are at hand, so that a jump to any page reads it by key.
    bool keepsEdges() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace ornivel

#pragma once

#include "platform/kit/lists/CollectionViewDelegate.h"
#include "platform/kit/lists/SwipeAction.h"

#include <QList>

#include <optional>

namespace ornivel {

class TableView;

// A collection delegate with the table's own questions: row heights and swipe actions.
class TableViewDelegate : public CollectionViewDelegate {
public:
    // An absent height leaves the table's row height.
    virtual std::optional<double> heightForRow(TableView&, const IndexPath&) { return std::nullopt; }
    // The buttons behind a row swiped from its trailing edge, first nearest the row; none means
    // the row cannot be swiped.
    virtual QList<SwipeAction> trailingSwipeActions(TableView&, const IndexPath&) { return {}; }
    // What the Delete key on the focused row, or "Delete" in the row's context menu, does: the
    // row's first destructive swipe action unless a table says otherwise; none means the row is
    // not deleted that way.
    virtual std::optional<SwipeAction> deleteAction(TableView& table, const IndexPath& path)
    {
        for (const SwipeAction& action : trailingSwipeActions(table, path))
            if (action.style == SwipeAction::Style::Destructive) return action;
        return std::nullopt;
    }
};

} // namespace ornivel

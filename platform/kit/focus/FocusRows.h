#pragma once

#include "platform/kit/base/IndexPath.h"

#include <QList>
#include <QRectF>

#include <optional>
#include <utility>

class QWidget;

namespace ornivel {

// A view that makes its rows only as they come in sight (a collection) answers for its own rows
// to the keyboard's rules: which row shows an item, the row beyond
// the last one in sight, and how it scrolls one into sight. The rules find it among a widget's
// ancestors; they know no list of their own.
class FocusRows {
public:
    virtual ~FocusRows() = default;

    virtual std::optional<IndexPath> itemOfRow(const QWidget* row) const = 0;
    virtual QWidget* rowOfItem(const IndexPath& item) const = 0;
    // The row after (or before) the given one, brought into sight and laid out; null when that
    // row is in sight already, or the view ends there.
    virtual QWidget* rowBeyondSight(const QWidget* row, bool next) = 0;
    // Lays out what is pending, so that rows stand where they now belong.
    virtual void settleRows() = 0;
    // Scrolls the least that shows the widget, one of its rows or inside one, whole.
    virtual void showWhole(QWidget* inside) = 0;
    // Where each item stands in the view's content, in one frame of reference: what the arrow
    // keys go by from a row to its neighbour.
    virtual QList<std::pair<IndexPath, QRectF>> itemFrames() const = 0;
    // The item's row, brought into sight and laid out; null when the item has none.
    virtual QWidget* bringRow(const IndexPath& item) = 0;
    // Whether Left and Right turn this view's pages (a paging strip), and one such turn.
    virtual bool turnsPages() const = 0;
    virtual void turnPage(int direction) = 0;

    // The nearest view around the widget that answers for its rows, else null.
    static FocusRows* around(const QWidget* widget);
    // A row marks itself as it is made (a cell, wherever it stands); the rules treat it as one.
    static void markRow(QWidget* row);
    static bool isRow(const QWidget* widget);
    // Left (-1) or Right (1) on a screen: the largest shown view in the scope whose pages the keys
    // turn turns one; false when there is none.
    static bool turnPage(QWidget* scope, int direction);
};

} // namespace ornivel

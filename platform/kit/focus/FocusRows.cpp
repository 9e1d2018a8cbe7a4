/*
 * Finds the list that answers for a widget by walking up its parents, keeps the mark that makes a
 * widget a row as a property on it, and picks the view whose pages the arrow keys turn.
 */
#include "platform/kit/focus/FocusRows.h"

#include <QWidget>

namespace ornivel {

FocusRows* FocusRows::around(const QWidget* widget)
{
    for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* rows = dynamic_cast<FocusRows*>(w)) return rows;
    return nullptr;
}

namespace {
constexpr char kRow[] = "ornivelFocusRow";
} // namespace

void FocusRows::markRow(QWidget* row)
{
    if (row) row->setProperty(kRow, true);
}

bool FocusRows::isRow(const QWidget* widget)
{
    return widget && widget->property(kRow).toBool();
}

bool FocusRows::turnPage(QWidget* scope, int direction)
{
    FocusRows* pager = nullptr;
    int largest = 0;
    for (QWidget* view : scope->findChildren<QWidget*>()) {
        auto* rows = dynamic_cast<FocusRows*>(view);
        if (!rows || !rows->turnsPages() || !view->isVisibleTo(scope)) continue;
        const int area = view->width() * view->height();
        // Starting from 0 leaves out views without any area, and of two equally large ones the
        // first found stays.
        if (area > largest) largest = area, pager = rows;
    }
    if (!pager) return false;
    pager->turnPage(direction);
    return true;
}

} // namespace ornivel

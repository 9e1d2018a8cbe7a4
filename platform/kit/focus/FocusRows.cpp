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

} // namespace ornivel

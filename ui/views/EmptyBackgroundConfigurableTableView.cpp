/*
 * Follows each reload of the table with an update of its empty-state fade.
 */
#include "ui/views/EmptyBackgroundConfigurableTableView.h"

#include "ui/views/EmptyStateFade.h"

namespace ornivel {

EmptyBackgroundConfigurableTableView::EmptyBackgroundConfigurableTableView(QWidget* parent) : TableView(parent) {}

void EmptyBackgroundConfigurableTableView::reloadData()
{
    TableView::reloadData();
    // Must follow the base reload, or the fade would go by the old rows.
    EmptyStateFade::update(*this, m_emptyView);
}

} // namespace ornivel

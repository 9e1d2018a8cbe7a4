#pragma once

#include "platform/kit/lists/TableView.h"

#include <QPointer>

namespace ornivel {

// A table view that fades its empty-state view in after a reload that leaves it without rows
// (in any section), and out after one that brings some. The owner also makes the same view the
// background view; the field only drives the fading.
class EmptyBackgroundConfigurableTableView : public TableView {
    Q_OBJECT
public:
    explicit EmptyBackgroundConfigurableTableView(QWidget* parent = nullptr);

    QWidget* customEmptyTableBackgroundView() const { return m_emptyView; }
    void setCustomEmptyTableBackgroundView(QWidget* view) { m_emptyView = view; }

    // The table's reload, then the fade.
    void reloadData() override;

private:
    QPointer<QWidget> m_emptyView;
};

} // namespace ornivel

#pragma once

#include "platform/kit/lists/CollectionViewCell.h"

namespace ornivel {

class Label;

// A table row. With the default selection style a selected or highlighted row is tinted; with
// none it looks the same selected or not. textLabel() gives a plain row a title on its left.
class TableViewCell : public CollectionViewCell {
    Q_OBJECT
public:
    enum class SelectionStyle { None, Default };

    explicit TableViewCell(QWidget* parent = nullptr);

    SelectionStyle selectionStyle() const { return m_selectionStyle; }
    void setSelectionStyle(SelectionStyle style);
    Label* textLabel();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    SelectionStyle m_selectionStyle = SelectionStyle::Default;
    Label* m_textLabel = nullptr;
};

} // namespace ornivel

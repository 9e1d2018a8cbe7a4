#pragma once

#include "platform/kit/lists/TableViewCell.h"

namespace ornivel {

class ImageView;
class Label;

// One row of a ListHeading: an icon and a name (semi-bold 16) on a clear background.
class ListHeadingCell : public TableViewCell {
    Q_OBJECT
public:
    static constexpr double kIconSide = 20;
    static constexpr double kPadding = 16;
    static constexpr double kGap = 10;

    explicit ListHeadingCell(QWidget* parent = nullptr);

    ImageView* iconView() const { return m_icon; }
    Label* nameLabel() const { return m_name; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ImageView* m_icon;
    Label* m_name;
};

} // namespace ornivel

#pragma once

#include "platform/kit/lists/FlowLayout.h"

namespace ornivel {

// A flow layout that keeps the flow's line breaks and then moves the items of each line against
// one edge (chips of different widths), and aligns them vertically within the line. Justified and
// centred leave the flow's placement as it is. Leading and trailing follow the layout direction of
// the source. The items of a line stay the line's inter-item spacing apart.
class AlignedFlowLayout : public FlowLayout {
public:
    enum class Horizontal { Left, Right, Leading, Trailing, Justified };
    enum class Vertical { Top, Center, Bottom };

    explicit AlignedFlowLayout(Horizontal horizontal = Horizontal::Justified, Vertical vertical = Vertical::Center)
        : m_horizontal(horizontal), m_vertical(vertical)
    {
    }

    Horizontal horizontalAlignment() const { return m_horizontal; }
    void setHorizontalAlignment(Horizontal alignment) { m_horizontal = alignment; }
    Vertical verticalAlignment() const { return m_vertical; }
    void setVerticalAlignment(Vertical alignment) { m_vertical = alignment; }

    // Leading and trailing resolved against a layout direction.
    static Horizontal effective(Horizontal alignment, Qt::LayoutDirection direction);

protected:
    void placeLine(QList<QRectF*>& frames, const Line& line, const CollectionLayoutSource& source) const override;

private:
    Horizontal m_horizontal;
    Vertical m_vertical;
};

} // namespace ornivel

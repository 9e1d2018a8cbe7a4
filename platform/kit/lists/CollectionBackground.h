#pragma once

#include "platform/kit/base/Color.h"

class QAbstractScrollArea;
class QWidget;

namespace ornivel {

// What a list shows behind its cells, filling its viewport: a view of its own (owned by the
// viewport, kept below the cells) and a colour painted under everything.
class CollectionBackground {
public:
    explicit CollectionBackground(QAbstractScrollArea& area) : m_area(area) {}

    QWidget* view() const { return m_view; }
    void setView(QWidget* view);
    // Fills the viewport again (after a pass).
    void place();
    Color color() const { return m_color; }
    void setColor(const Color& color);
    void paint();

private:
    QAbstractScrollArea& m_area;
    QWidget* m_view = nullptr;
    Color m_color;
};

} // namespace ornivel

#pragma once

#include <QPainterPath>
#include <QWidget>

namespace ornivel {

// An invisible cover that takes every touch except those inside its hole, which reach the widget
// below as if the cover were not there (the hole is cut out of its input mask).
class TipTouchShield : public QWidget {
    Q_OBJECT
public:
    explicit TipTouchShield(QWidget* parent);

    void setHole(const QPainterPath& hole);
    bool passesThrough(const QPointF& at) const { return m_hole.contains(at); }

signals:
    void tapSwallowed(QPointF at);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void updateMask();

    QPainterPath m_hole;
};

} // namespace ornivel

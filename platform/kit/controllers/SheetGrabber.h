#pragma once

#include <QWidget>

namespace ornivel {

// The handle at the top of a sheet: paints the short bar and turns a vertical mouse drag into
// drag offsets (positive downwards).
class SheetGrabber : public QWidget {
    Q_OBJECT
public:
    explicit SheetGrabber(QWidget* parent = nullptr);

    bool isDragging() const { return m_dragging; }

signals:
    void dragMoved(double offset);
    void dragEnded(double offset);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_dragging = false;
    double m_startY = 0;
};

} // namespace ornivel

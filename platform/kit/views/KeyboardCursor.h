#pragma once

#include <QObject>
#include <QPointF>
#include <QSizeF>

#include <functional>

class QKeyEvent;

namespace ornivel {

class ZoomCanvasView;

// What a finger does on a canvas, from the keyboard: while the canvas has the focus, the arrow
// keys move a cursor over its content by ArrowKeys' steps, as far on screen at every zoom (Shift
// for larger ones), Space or Return presses where it stands, and moving while Space is held
// drags. The cursor is drawn as a ring over the canvas, so that the keyboard's place shows, and
// only while the keyboard has brought the focus there.
//
// Its position is in the canvas's content coordinates, kept inside the content: it stays on the
// same point of the picture as the canvas zooms or changes size. It starts in the middle, and a
// zoomed content scrolls to keep it kSightMargin inside the view.
class KeyboardCursor : public QObject {
    Q_OBJECT
public:
    static constexpr double kSightMargin = 16;

    // The canvas takes the focus by Tab and by a click from now on, and reads as a canvas.
    explicit KeyboardCursor(ZoomCanvasView* canvas);

    QPointF position() const;
    void setPosition(const QPointF& contentPoint);
    bool isPressed() const { return m_pressed; }
    // The ring's diameter in view points, asked as it is drawn (a brush's width at the zoom).
    void setDiameter(std::function<double()> diameter);

signals:
    void pressed(const QPointF& contentPoint);
    // Every step while pressed.
    void dragged(const QPointF& contentPoint);
    // The end of a press; also when the focus goes while Space is held.
    void released(const QPointF& contentPoint);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool keyPressed(const QKeyEvent& key);
    bool keyReleased(const QKeyEvent& key);
    void paintOver(QEvent* event);
    void moveBy(const QPointF& viewStep);
    void keepInSight();
    void release();
    QPointF clamped(const QPointF& contentPoint) const;
    void refresh();
    void ensurePlaced() const;

    ZoomCanvasView* m_canvas;
    // Placed as the content is first asked for: a picture set after the cursor was made counts.
    mutable QPointF m_position;
    mutable QSizeF m_placedIn;
    bool m_shown = false;
    bool m_pressed = false;
    bool m_painting = false;
    std::function<double()> m_diameter;
};

} // namespace ornivel

#pragma once

#include <QList>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <optional>

class QPainterPath;

namespace ornivel {

class TipTouchShield;

// The common ground of the two tip overlays: a child of its host (the window) that always covers
// the host, and optionally follows a target widget, whose frame it keeps in the host's
// coordinates. Any move or resize of the host, the target or a widget between them calls
// relayout(), so geometry never goes stale.
//
// The overlay only paints: the touches go to an invisible shield just under it, which takes every
// one but those inside its hole (the control the tip shows), and those reach that control as if
// no tip were there, so a press on the highlighted control is the control's.
class TipOverlayView : public QWidget {
    Q_OBJECT
public:
    explicit TipOverlayView(QWidget* host, const QRectF& frame);
    ~TipOverlayView() override;

    // The host a tip for this widget is laid on: its top-level window.
    static QWidget* hostFor(const QWidget* target);
    // The widget's bounds in the host's coordinates; empty when the widget is not inside the host.
    static QRectF frameIn(const QWidget* target, const QWidget* host);

    // Follows the target: its frame is read now and again after every change.
    void setTarget(QWidget* target);
    QWidget* target() const { return m_target; }
    // The target's frame in the overlay's coordinates; none without a living target.
    std::optional<QRectF> targetFrame() const;

    // The radius of a cut-out grown by padding round the target: concentric with the target's own
    // corners (a button's, a picture's, a layer's), else the given one.
    double cutOutRadius(double fallback, double padding) const;

    // Takes the overlay off the screen; it is deleted on the next turn of the event loop, so
    // hosts keep it in a QPointer.
    void removeFromSuperview();

    TipTouchShield* touchShield() const;
    // Whether a touch at this point (overlay coordinates) reaches the control below.
    bool passesThrough(const QPointF& at) const;
    // What a tap in the hole does, for the keys that press the highlighted control (Return,
    // Space): the control the keys are on inside the tip's passage, else a click in the middle of
    // the target.
    void pressTarget();

signals:
    // A touch the overlay took for itself: nothing below it received it.
    void tapSwallowed(QPointF at);

protected:
    // The target (or the host) moved or changed size; the overlay's own rect is already current.
    virtual void relayout() {}
    // The hole of the touch shield, in the overlay's coordinates.
    void setTouchHole(const QPainterPath& hole);
    // A touch the shield took, in the overlay's coordinates.
    virtual void touchSwallowed(const QPointF& at) { emit tapSwallowed(at); }
    // Called first by an overlay's own destructor: the host hears the shield go, and whatever
    // watches the host must find the overlay whole then, not half destroyed.
    void removeTouchShield();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void watchChain();

    QPointer<QWidget> m_host;
    QPointer<TipTouchShield> m_shield;
    QPointer<QWidget> m_target;
    QList<QPointer<QWidget>> m_watched;
};

} // namespace ornivel

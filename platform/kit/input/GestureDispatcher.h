#pragma once

#include "platform/dispatch/Scheduler.h"
#include "platform/kit/input/GestureInput.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <optional>

class QMouseEvent;
class QNativeGestureEvent;
class QTouchEvent;
class QWheelEvent;

namespace ornivel {

class GestureRecognizer;

// Routes input to recognizers (inside the kit; screens use the recognizers). One filter on the
// application sees every mouse, touch, wheel and touchpad event sent to a widget, before the
// widget; recognizers of that widget and its ancestors take part, deepest first. A sequence runs
// from the first finger down to the last one up (pointer), or from the first wheel or touchpad
// step to its end or a short pause (continuous). Touches make a sequence of their own when two or
// more fingers come down together; a single finger is left to the mouse events Qt makes of it.
class GestureDispatcher : public QObject {
    Q_OBJECT
public:
    // The pause after which wheel steps count as a finished gesture.
    static constexpr double kWheelQuietTime = 0.25;
    // One wheel notch as a finger movement, in points; as a zoom factor; as a turn.
    static constexpr double kWheelStep = 40.0;
    static constexpr double kWheelZoomStep = 1.1;
    static constexpr double kWheelRotationStep = 0.2617993877991494; // 15 degrees

    static GestureDispatcher& shared();

    void add(GestureRecognizer* recognizer);
    void remove(GestureRecognizer* recognizer);

    // The recognizers of the sequence this one takes part in (empty outside a sequence).
    QList<GestureRecognizer*> arenaOf(const GestureRecognizer* recognizer) const;
    // A continuous recognizer began: the widgets stop getting this pointer sequence.
    void cancelPointerInput(GestureRecognizer* recognizer);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Pointer {
        QList<QPointer<GestureRecognizer>> members;
        QPointer<QWidget> receiver;
        bool touch = false;
        bool cancelled = false;
        QMap<int, QPointF> points; // global positions by id: the first finger down comes first
    };
    struct Continuous {
        ContinuousInput::Kind kind = ContinuousInput::Kind::Scroll;
        QList<QPointer<GestureRecognizer>> members;
        QPointF lastGlobal;
        Scheduler::TaskId quietTask = 0;
        std::weak_ptr<Scheduler> scheduler;
        double deadline = 0;
    };

    GestureDispatcher();

    QList<GestureRecognizer*> chain(QWidget* receiver) const;
    bool isDuplicate(QObject* watched, QEvent* event);
    bool handleMouse(QWidget* receiver, QMouseEvent* event);
    bool handleTouch(QWidget* receiver, QTouchEvent* event);
    bool handleWheel(QWidget* receiver, QWheelEvent* event);
    bool handleNative(QWidget* receiver, QNativeGestureEvent* event);
    void startPointer(QWidget* receiver, const QPointF& global, bool touch);
    void deliverPointer(PointerInput::Phase phase, const QList<QPointF>& changedGlobal);
    void endPointer();
    bool deliverContinuous(QWidget* receiver, ContinuousInput::Kind kind, const QPointF& global, const ContinuousInput& step,
                           bool ends);
    void endContinuous();
    bool anyActive(const QList<QPointer<GestureRecognizer>>& members) const;

    QHash<QWidget*, QList<QPointer<GestureRecognizer>>> m_byView;
    std::optional<Pointer> m_pointer;
    std::optional<Continuous> m_continuous;
    bool m_sending = false;
    struct LastEvent {
        int type = 0;
        QPointF global;
        quint64 timestamp = 0;
        QPointer<QObject> receiver;
    } m_last;
};

} // namespace ornivel

#pragma once

#include "platform/kit/input/GestureInput.h"
#include "platform/kit/input/GestureRecognizerDelegate.h"
#include "platform/kit/input/GestureState.h"
#include "platform/kit/base/WeakDelegate.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace ornivel {

// Recognises one gesture on a widget (its view) from the mouse, touch, wheel and touchpad input
// that reaches the view or anything inside it, as a phone's recognizers do for touches.
//
// Every recognizer of the widgets under the pointer takes part in an input sequence. When one of
// them begins (or, for a discrete gesture, is recognised), the others of that sequence fail unless
// a delegate lets the two work simultaneously; a recognizer that is still waiting for another to
// fail (requireToFail) holds its result until then. A continuous recognizer that begins cancels
// the pointer input of its sequence for the widgets (cancelsTouchesInView): the widget under the
// pointer gets a release outside itself and no further input of that sequence. Mouse input is
// never taken from the widgets before a gesture begins; wheel steps are taken once a recognizer has
// begun with them; two or more fingers that land together are taken as a gesture.
//
// Actions run on every reported state: Began, Changed, Ended and Cancelled for continuous
// gestures, Ended once for discrete ones. Time comes from the dispatch scheduler, so tests drive
// long presses and double taps with the manual clock.
class GestureRecognizer : public QObject {
    Q_OBJECT
public:
    using Action = std::function<void(GestureRecognizer&)>;

    // The recognizer belongs to the view and goes away with it.
    explicit GestureRecognizer(QWidget* view);
    ~GestureRecognizer() override;

    QWidget* view() const { return m_view; }
    GestureState state() const { return m_state; }
    virtual bool isContinuous() const = 0;

    bool isEnabled() const { return m_enabled; }
    // Disabling a recognizer in the middle of a gesture cancels it.
    void setEnabled(bool enabled);
    void setDelegate(GestureRecognizerDelegate* delegate) { m_delegate.reset(delegate); }
    GestureRecognizerDelegate* delegate() const { return m_delegate.get(); }
    void addAction(Action action) { m_actions.push_back(std::move(action)); }

    // This recognizer reports nothing until other has failed; when other is recognised, this fails.
    void requireToFail(GestureRecognizer* other);
    bool cancelsTouchesInView() const { return m_cancelsTouches; }
    void setCancelsTouchesInView(bool cancels) { m_cancelsTouches = cancels; }

    // Where the gesture is: the centre of its fingers, or the pointer, in the view's coordinates.
    QPointF location() const { return m_location; }
    QPointF location(const QWidget* widget) const;
    int numberOfTouches() const { return m_touches; }

    bool canRecognizeSimultaneouslyWith(GestureRecognizer& other);
    // Whether a gesture is under way: input of a sequence is arriving, or a discrete gesture waits
    // for more (the second tap).
    virtual bool isTracking() const { return m_inSequence; }

    // Input entry points, called by the dispatcher.
    void receivePointer(const PointerInput& input);
    void receiveContinuous(const ContinuousInput& input);
    virtual bool acceptsContinuous(ContinuousInput::Kind) const { return false; }
    void joinSequence();
    void leaveSequence();

signals:
    void stateChanged(ornivel::GestureState state);

protected:
    virtual void pointerEvent(const PointerInput&) {}
    virtual void continuousEvent(const ContinuousInput&) {}
    // Back to the start: the subclass clears what it counted.
    virtual void resetGesture() {}

    // Moves to a new state, arbitrating with the other recognizers of the sequence.
    void setState(GestureState state);
    void setLocation(const QPointF& location) { m_location = location; }
    void setNumberOfTouches(int touches) { m_touches = touches; }
    static QPointF centroid(const QList<QPointF>& points);
    static double now();

private:
    void commit(GestureState state);
    void resolvePending();
    void dependencyFinished(bool recognized);
    void resetIfDone();
    bool waitsForDependency() const;
    bool isTerminal() const;

    QPointer<QWidget> m_view;
    GestureState m_state = GestureState::Possible;
    std::optional<GestureState> m_pending;
    bool m_enabled = true;
    bool m_cancelsTouches = true;
    bool m_inSequence = false;
    WeakDelegate<GestureRecognizerDelegate> m_delegate;
    std::vector<Action> m_actions;
    QList<QPointer<GestureRecognizer>> m_requirements;
    QList<QPointer<GestureRecognizer>> m_dependents;
    QPointF m_location;
    int m_touches = 0;
};

} // namespace ornivel

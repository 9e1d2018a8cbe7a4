/*
 * Filters the application's mouse, touch, wheel and native gesture events and feeds them as
 * sequences to the recognizers on the receiving widget and its ancestors. Two sequences can be
 * open side by side: m_pointer for a mouse press or several fingers, m_continuous for scroll, zoom
 * and turn steps. Each gathers its members when it starts, hands them input in their own view's
 * coordinates, and has them leave when it ends. A recognizer may end the sequence from inside its
 * callback, so deliveries run over copies of guarded pointers and look at the sequence again after
 * each call.
 */
#include "platform/kit/input/GestureDispatcher.h"

#include "platform/kit/input/GestureRecognizer.h"

#include <QApplication>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QTouchEvent>
#include <QWheelEvent>

#include <cmath>

namespace ornivel {

namespace {

// eventFilter() casts whatever has no case of its own there to a mouse event, so a type added here
// that is no mouse event needs a case there as well.
bool isPointerEvent(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::Wheel:
    case QEvent::NativeGesture:
        return true;
    default:
        return false;
    }
}

} // namespace

GestureDispatcher& GestureDispatcher::shared()
{
    // Made on first use and left on the heap, so no static destructor runs for it at exit. The
    // first call must come after the QApplication exists, since the constructor installs the
    // filter on it.
    static GestureDispatcher* dispatcher = new GestureDispatcher;
    return *dispatcher;
}

GestureDispatcher::GestureDispatcher()
{
    qApp->installEventFilter(this);
}

// Files the recognizer under the view it has at this moment; without a view it is not filed at
// all. One added twice is listed twice and would get each input twice.
void GestureDispatcher::add(GestureRecognizer* recognizer)
{
    if (recognizer && recognizer->view()) m_byView[recognizer->view()].push_back(recognizer);
}

// Searches the lists of all views rather than asking the recognizer for its view, and clears out
// entries whose recognizer is gone on the way. A sequence already open keeps its own member list.
void GestureDispatcher::remove(GestureRecognizer* recognizer)
{
    for (auto it = m_byView.begin(); it != m_byView.end();) {
        it->removeIf([recognizer](const QPointer<GestureRecognizer>& r) { return r.isNull() || r.data() == recognizer; });
        it = it->isEmpty() ? m_byView.erase(it) : std::next(it);
    }
}

// Innermost view first, and within a view in the order of adding. This is also the order in which
// the members of a sequence get their input.
QList<GestureRecognizer*> GestureDispatcher::chain(QWidget* receiver) const
{
    QList<GestureRecognizer*> out;
    for (QWidget* w = receiver; w; w = w->parentWidget()) {
        const auto it = m_byView.constFind(w);
        if (it == m_byView.constEnd()) continue;
        for (const auto& r : *it)
            if (r && r->isEnabled()) out << r.data();
    }
    return out;
}

// The recognizers that share a sequence with this one, itself included; the pointer sequence is
// looked at first. Empty when it takes part in neither.
QList<GestureRecognizer*> GestureDispatcher::arenaOf(const GestureRecognizer* recognizer) const
{
    auto collect = [recognizer](const QList<QPointer<GestureRecognizer>>& members, QList<GestureRecognizer*>& out) {
        bool inside = false;
        for (const auto& m : members) {
            if (!m) continue;
            out << m.data();
            inside = inside || m.data() == recognizer;
        }
        return inside;
    };
    QList<GestureRecognizer*> out;
    if (m_pointer && collect(m_pointer->members, out)) return out;
    // collect() fills the list even when it does not find the recognizer, so the pointer members
    // must go before the second try.
    out.clear();
    if (m_continuous && collect(m_continuous->members, out)) return out;
    return {};
}

bool GestureDispatcher::anyActive(const QList<QPointer<GestureRecognizer>>& members) const
{
    for (const auto& m : members)
        if (m && (m->state() == GestureState::Began || m->state() == GestureState::Changed)) return true;
    return false;
}

// A mouse, wheel or touch event that a widget ignored travels on to its parent as a copy with the
// same type, position and time stamp; only its first delivery counts.
bool GestureDispatcher::isDuplicate(QObject* watched, QEvent* event)
{
    QPointF global;
    quint64 timestamp = 0;
    if (auto* p = dynamic_cast<QPointerEvent*>(event)) {
        timestamp = p->timestamp();
        if (p->pointCount() > 0) global = p->point(0).globalPosition();
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    auto* last = qobject_cast<QWidget*>(m_last.receiver.data());
    // The receiver must be an ancestor of the last one, so a second event to the same widget
    // counts as new.
    const bool duplicate = last && widget && widget != last && widget->isAncestorOf(last) && m_last.type == event->type() &&
                           m_last.global == global && m_last.timestamp == timestamp;
    // The record stays at the first receiver while copies climb: when a label ignores a press, its
    // panel and then its window are both compared with the label, and both count as duplicates.
    if (!duplicate) m_last = LastEvent{event->type(), global, timestamp, watched};
    return duplicate;
}

bool GestureDispatcher::eventFilter(QObject* watched, QEvent* event)
{
    // While m_sending is set, the release that cancelPointerInput() makes passes through
    // untouched.
    if (m_sending || !watched->isWidgetType() || !isPointerEvent(event->type())) return false;
    if (m_byView.isEmpty() && !m_pointer && !m_continuous) return false;
    auto* receiver = static_cast<QWidget*>(watched);
    // Copies are not delivered again, but a cancelled pointer sequence has them swallowed like the
    // original. Wheel events are no part of that sequence and go on.
    if (isDuplicate(watched, event)) return m_pointer && m_pointer->cancelled && event->type() != QEvent::Wheel;
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return handleTouch(receiver, static_cast<QTouchEvent*>(event));
    case QEvent::Wheel:
        return handleWheel(receiver, static_cast<QWheelEvent*>(event));
    case QEvent::NativeGesture:
        return handleNative(receiver, static_cast<QNativeGestureEvent*>(event));
    default:
        return handleMouse(receiver, static_cast<QMouseEvent*>(event));
    }
}

// --- pointer sequences ------------------------------------------------------------------------

void GestureDispatcher::startPointer(QWidget* receiver, const QPointF& global, bool touch)
{
    // Members are settled here for the whole sequence: a recognizer added or enabled later waits
    // for the next one. The points are left empty for the caller to fill. With no members the
    // sequence is still opened, and handleTouch() drops it again.
    Pointer pointer;
    pointer.receiver = receiver;
    pointer.touch = touch;
    for (GestureRecognizer* r : chain(receiver)) {
        const QPointF local = r->view()->mapFromGlobal(global);
        if (auto* d = r->delegate(); d && !d->gestureRecognizerShouldReceive(*r, local)) continue;
        pointer.members << r;
    }
    // Stored before anyone joins, so arenaOf() already finds the whole group from within
    // joinSequence().
    m_pointer = std::move(pointer);
    for (const auto& r : m_pointer->members)
        if (r) r->joinSequence();
}

// Callers update the points first: each member gets those still down after the event, and
// separately the ones that changed.
void GestureDispatcher::deliverPointer(PointerInput::Phase phase, const QList<QPointF>& changedGlobal)
{
    if (!m_pointer) return;
    const auto members = m_pointer->members;
    const QList<QPointF> down = m_pointer->points.values();
    for (const auto& r : members) {
        if (!r || !r->view()) continue;
        PointerInput input;
        input.phase = phase;
        for (const QPointF& g : down) input.points << r->view()->mapFromGlobal(g);
        for (const QPointF& g : changedGlobal) input.changed << r->view()->mapFromGlobal(g);
        r->receivePointer(input);
        // A member ended the sequence during its callback, so the others must not get input for
        // it.
        if (!m_pointer) return;
    }
}

void GestureDispatcher::endPointer()
{
    if (!m_pointer) return;
    const auto members = m_pointer->members;
    // Cleared before the members leave, so a call back into here from leaveSequence() finds no
    // open sequence and does nothing.
    m_pointer.reset();
    for (const auto& r : members)
        if (r) r->leaveSequence();
}

// Lets a member take the pointer away from the widget underneath; later calls in the same sequence
// do nothing. The widget has seen the press of a mouse sequence and needs a release to let go,
// whereas touches are swallowed from the start of their sequence and need none.
void GestureDispatcher::cancelPointerInput(GestureRecognizer* recognizer)
{
    if (!m_pointer || m_pointer->cancelled || !m_pointer->members.contains(recognizer)) return;
    m_pointer->cancelled = true;
    QWidget* receiver = m_pointer->receiver;
    if (!receiver || m_pointer->touch) return;
    // A release far outside: buttons and other controls let go without acting.
    const QPointF outside(-1e6, -1e6);
    QMouseEvent release(QEvent::MouseButtonRelease, outside, receiver->mapToGlobal(outside), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    // Without this flag the filter would take the release for the user's own and end the sequence
    // that is still going on.
    m_sending = true;
    QCoreApplication::sendEvent(receiver, &release);
    m_sending = false;
}

bool GestureDispatcher::handleMouse(QWidget* receiver, QMouseEvent* event)
{
    const bool fromTouch = event->pointingDevice() && event->pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen;
    // A touch sequence gets its input from touch events, so mouse events are not fed to it. Those
    // made from touches are swallowed once it is cancelled.
    if (m_pointer && m_pointer->touch) return fromTouch && m_pointer->cancelled;
    const QPointF global = event->globalPosition();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (event->button() != Qt::LeftButton) return false;
        // A double click on top of an open press belongs to that press; with none open it starts a
        // sequence as a press does.
        if (m_pointer && event->type() == QEvent::MouseButtonDblClick) return m_pointer->cancelled;
        if (m_pointer) {
            // A press while one is still down: its release never came past us.
            m_pointer->points.clear();
            deliverPointer(PointerInput::Phase::Cancelled, {});
            endPointer();
        }
        startPointer(receiver, global, false);
        // The mouse has one point, under the fixed id 0, so each move replaces the position before
        // it.
        m_pointer->points.insert(0, global);
        deliverPointer(PointerInput::Phase::Began, {global});
        return false;
    case QEvent::MouseMove: {
        if (!m_pointer) return false;
        if (!(event->buttons() & Qt::LeftButton)) {
            // The button came up somewhere we did not see.
            m_pointer->points.clear();
            deliverPointer(PointerInput::Phase::Cancelled, {});
            endPointer();
            return false;
        }
        m_pointer->points.insert(0, global);
        // Read before delivery, because a member may end the sequence in its callback and
        // m_pointer would then be empty.
        const bool swallow = m_pointer->cancelled;
        deliverPointer(PointerInput::Phase::Moved, {global});
        return swallow;
    }
    case QEvent::MouseButtonRelease: {
        if (!m_pointer || event->button() != Qt::LeftButton) return false;
        // The button is up, so Ended carries no points down; where it came up is in the changed
        // list.
        m_pointer->points.clear();
        const bool swallow = m_pointer->cancelled;
        deliverPointer(PointerInput::Phase::Ended, {global});
        endPointer();
        return swallow;
    }
    default:
        return false;
    }
}

bool GestureDispatcher::handleTouch(QWidget* receiver, QTouchEvent* event)
{
    if (event->type() == QEvent::TouchBegin) {
        // One finger is left to the mouse events Qt makes of it (the touch events then stop).
        if (m_pointer || event->pointCount() < 2) return false;
        startPointer(receiver, event->point(0).globalPosition(), true);
        // With nobody to listen, the touches must go on to the widget instead of being accepted
        // below.
        if (m_pointer->members.isEmpty()) {
            m_pointer.reset();
            return false;
        }
    }
    if (!m_pointer || !m_pointer->touch) return false;
    // Taken as a gesture: accepted, so that the rest of the touches come too.
    event->accept();
    const bool swallow = true;
    if (event->type() == QEvent::TouchCancel) {
        m_pointer->points.clear();
        deliverPointer(PointerInput::Phase::Cancelled, {});
        endPointer();
        return swallow;
    }
    // Sorted first and delivered afterwards, so every phase sees the final set of points. If one
    // of two fingers lifts while the other moves, Moved already reports one point down, and Ended
    // follows. A resting finger is in none of the lists but stays among the points.
    QList<QPointF> pressed, moved, released;
    for (const QEventPoint& p : event->points()) {
        switch (p.state()) {
        case QEventPoint::Pressed:
            m_pointer->points.insert(p.id(), p.globalPosition());
            pressed << p.globalPosition();
            break;
        case QEventPoint::Released:
            m_pointer->points.remove(p.id());
            released << p.globalPosition();
            break;
        case QEventPoint::Updated:
            m_pointer->points.insert(p.id(), p.globalPosition());
            moved << p.globalPosition();
            break;
        default:
            break;
        }
    }
    if (!pressed.isEmpty()) deliverPointer(PointerInput::Phase::Began, pressed);
    if (!moved.isEmpty() && m_pointer) deliverPointer(PointerInput::Phase::Moved, moved);
    if (!released.isEmpty() && m_pointer) deliverPointer(PointerInput::Phase::Ended, released);
    if (m_pointer && (event->type() == QEvent::TouchEnd || m_pointer->points.isEmpty())) endPointer();
    return swallow;
}

// --- continuous sequences ---------------------------------------------------------------------

bool GestureDispatcher::deliverContinuous(QWidget* receiver, ContinuousInput::Kind kind, const QPointF& global,
                                          const ContinuousInput& step, bool ends)
{
    if (m_continuous) {
        // A pause that outlived its clock (a test's clock gone) ends the old sequence too.
        const auto scheduler = m_continuous->scheduler.lock();
        // Stale as well when the deadline has passed but the quiet task has not run yet.
        const bool stale = !scheduler || scheduler.get() != &Scheduler::current() ||
                           (m_continuous->quietTask && scheduler->now() >= m_continuous->deadline);
        // One sequence holds one kind: pressing Ctrl in the middle of a scroll closes it and opens
        // a zoom. The old members leave without getting an Ended step.
        if (stale || m_continuous->kind != kind) endContinuous();
    }
    ContinuousInput input = step;
    input.kind = kind;
    if (!m_continuous) {
        // An end with no sequence open has nothing to close and must not start one.
        if (ends) return false;
        Continuous c;
        c.kind = kind;
        for (GestureRecognizer* r : chain(receiver)) {
            if (!r->acceptsContinuous(kind)) continue;
            const QPointF local = r->view()->mapFromGlobal(global);
            if (auto* d = r->delegate(); d && !d->gestureRecognizerShouldReceive(*r, local)) continue;
            c.members << r;
        }
        if (c.members.isEmpty()) return false;
        m_continuous = std::move(c);
        for (const auto& r : m_continuous->members)
            if (r) r->joinSequence();
        // The step that opens the sequence is delivered as well, so its movement is not lost.
        input.phase = ContinuousInput::Phase::Began;
    } else {
        input.phase = ends ? ContinuousInput::Phase::Ended : ContinuousInput::Phase::Changed;
    }
    m_continuous->lastGlobal = global;
    const auto members = m_continuous->members;
    for (const auto& r : members) {
        if (!r || !r->view()) continue;
        ContinuousInput local = input;
        local.position = r->view()->mapFromGlobal(global);
        r->receiveContinuous(local);
        if (!m_continuous) break;
    }
    // Asked after delivery and of the copied list, so the answer holds even if a callback closed
    // the sequence. The event is kept from the widget if a member is in Began or Changed.
    const bool consumed = anyActive(members);
    if (!m_continuous) return consumed;
    bool live = false;
    // A member still in Possible keeps the sequence open although the step itself goes on to the
    // widget, so small steps can add up over several events.
    for (const auto& r : members) live = live || (r && (r->state() == GestureState::Possible || consumed));
    if (!live) {
        // Every recognizer gave up: the next step starts a new sequence.
        endContinuous();
        return false;
    }
    Scheduler& scheduler = Scheduler::current();
    // Each step puts off the end by the full quiet time.
    if (m_continuous->quietTask) scheduler.cancel(m_continuous->quietTask);
    m_continuous->quietTask = 0;
    if (ends) {
        endContinuous();
    } else {
        // The task must be cancelled on the clock that made it, which need not be the current one
        // by then.
        m_continuous->scheduler = Scheduler::currentShared();
        m_continuous->deadline = scheduler.now() + kWheelQuietTime;
        // A plain mouse wheel does not report when turning stops, so a pause of this length counts
        // as the end and the members get their Ended step from here.
        m_continuous->quietTask = scheduler.schedule(kWheelQuietTime, this, [this] {
            if (!m_continuous) return;
            // This task is already running; zero keeps endContinuous() from trying to cancel it.
            m_continuous->quietTask = 0;
            ContinuousInput end;
            end.kind = m_continuous->kind;
            end.phase = ContinuousInput::Phase::Ended;
            const auto members = m_continuous->members;
            for (const auto& r : members) {
                if (!r || !r->view()) continue;
                end.position = r->view()->mapFromGlobal(m_continuous->lastGlobal);
                r->receiveContinuous(end);
                if (!m_continuous) break;
            }
            endContinuous();
        });
    }
    return consumed;
}

void GestureDispatcher::endContinuous()
{
    if (!m_continuous) return;
    if (m_continuous->quietTask)
        if (auto scheduler = m_continuous->scheduler.lock()) scheduler->cancel(m_continuous->quietTask);
    const auto members = m_continuous->members;
    m_continuous.reset();
    for (const auto& r : members)
        if (r) r->leaveSequence();
}

bool GestureDispatcher::handleWheel(QWidget* receiver, QWheelEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool ctrl = mods & Qt::ControlModifier;
    const bool shift = mods & Qt::ShiftModifier;
    const QPoint pixel = event->pixelDelta();
    const QPoint angle = event->angleDelta();
    const bool ends = event->phase() == Qt::ScrollEnd;
    ContinuousInput step;
    ContinuousInput::Kind kind = ContinuousInput::Kind::Scroll;
    // Notches for zoom and turn: a touchpad's pixels count as a fortieth of a notch each.
    const double notches = !pixel.isNull() ? pixel.y() / kWheelStep : angle.y() / 120.0;
    if (ctrl && shift) {
        kind = ContinuousInput::Kind::Rotate;
        step.rotation = -notches * kWheelRotationStep;
    } else if (ctrl) {
        kind = ContinuousInput::Kind::Magnify;
        // A power, so notches multiply: two give the zoom step squared, and one back undoes one
        // forward exactly.
        step.scale = std::pow(kWheelZoomStep, notches);
    } else {
        QPointF t = !pixel.isNull() ? QPointF(pixel) : QPointF(angle) / 120.0 * kWheelStep;
        // Shift turns an upright wheel sideways: (0, 40) becomes (40, 0). A delta that already has
        // a sideways part is left alone.
        if (shift && t.x() == 0) t = QPointF(t.y(), 0);
        step.translation = t;
    }
    // A new touchpad stroke may come before the quiet time of the last one is over and must not
    // continue it.
    if (event->phase() == Qt::ScrollBegin && m_continuous) endContinuous();
    return deliverContinuous(receiver, kind, event->globalPosition(), step, ends);
}

bool GestureDispatcher::handleNative(QWidget* receiver, QNativeGestureEvent* event)
{
    ContinuousInput step;
    switch (event->gestureType()) {
    case Qt::ZoomNativeGesture:
        // The value is the change since the last event, so 0.1 becomes a factor of 1.1 for this
        // step.
        step.scale = 1.0 + event->value();
        return deliverContinuous(receiver, ContinuousInput::Kind::Magnify, event->globalPosition(), step, false);
    case Qt::RotateNativeGesture:
        // Qt gives degrees and the step takes radians: 90 becomes about 1.57.
        step.rotation = event->value() * M_PI / 180.0;
        return deliverContinuous(receiver, ContinuousInput::Kind::Rotate, event->globalPosition(), step, false);
    case Qt::EndNativeGesture:
        // The end event does not say which gesture it closes. Passing the open sequence's kind
        // keeps deliverContinuous() from seeing a change of kind, which would drop the sequence
        // without an Ended step.
        if (m_continuous) return deliverContinuous(receiver, m_continuous->kind, event->globalPosition(), step, true);
        return false;
    default:
        return false;
    }
}

} // namespace ornivel

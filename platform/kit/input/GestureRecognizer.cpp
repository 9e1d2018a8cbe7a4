/*
 * Runs the state machine that gesture classes share and settles which recognizer wins. A subclass
 * asks for a state through setState, which refuses it, parks it in m_pending while a required
 * recognizer is undecided, or hands it to commit. commit stores the state, runs the actions, emits
 * the signal and tells the dependents, whose parked results then fail or are tried again. A
 * finished state stays until the input sequence is left, and only then does resetIfDone return to
 * Possible. Actions may delete the recognizer, so code that goes on after a commit checks a
 * QPointer to itself first.
 */
#include "platform/kit/input/GestureRecognizer.h"

#include "platform/dispatch/Scheduler.h"
#include "platform/kit/input/GestureDispatcher.h"

namespace ornivel {

GestureRecognizer::GestureRecognizer(QWidget* view) : QObject(view), m_view(view)
{
    GestureDispatcher::shared().add(this);
}

GestureRecognizer::~GestureRecognizer()
{
    GestureDispatcher::shared().remove(this);
}

double GestureRecognizer::now()
{
    return Scheduler::current().now();
}

QPointF GestureRecognizer::centroid(const QList<QPointF>& points)
{
    if (points.isEmpty()) return {};
    QPointF sum;
    for (const QPointF& p : points) sum += p;
    return sum / double(points.size());
}

QPointF GestureRecognizer::location(const QWidget* widget) const
{
    if (!widget || !m_view || widget == m_view) return m_location;
    return widget->mapFromGlobal(m_view->mapToGlobal(m_location));
}

// Disabling cancels a running gesture first, so its actions still see Cancelled. The state is then
// put back by hand, because commit leaves a finished state in place while the sequence lasts.
void GestureRecognizer::setEnabled(bool enabled)
{
    if (enabled == m_enabled) return;
    if (!enabled) {
        if (m_state == GestureState::Began || m_state == GestureState::Changed) commit(GestureState::Cancelled);
        m_pending.reset();
        m_state = GestureState::Possible;
        resetGesture();
    }
    m_enabled = enabled;
}

// The link is stored on both sides: m_requirements tells this one whom to wait for, m_dependents
// tells the other whom to notify.
void GestureRecognizer::requireToFail(GestureRecognizer* other)
{
    if (!other || other == this || m_requirements.contains(other)) return;
    m_requirements << other;
    other->m_dependents << this;
}

bool GestureRecognizer::canRecognizeSimultaneouslyWith(GestureRecognizer& other)
{
    if (auto* d = m_delegate.get(); d && d->gestureRecognizerShouldRecognizeSimultaneously(*this, other)) return true;
    if (auto* d = other.delegate(); d && d->gestureRecognizerShouldRecognizeSimultaneously(other, *this)) return true;
    return false;
}

void GestureRecognizer::receivePointer(const PointerInput& input)
{
    if (m_enabled) pointerEvent(input);
}

void GestureRecognizer::receiveContinuous(const ContinuousInput& input)
{
    if (m_enabled && acceptsContinuous(input.kind)) continuousEvent(input);
}

void GestureRecognizer::joinSequence()
{
    m_inSequence = true;
}

// A held result survives this: resetIfDone does nothing while m_pending is set, so a gesture can
// still be reported after its input is over.
void GestureRecognizer::leaveSequence()
{
    m_inSequence = false;
    resetIfDone();
}

bool GestureRecognizer::isTerminal() const
{
    return m_state == GestureState::Ended || m_state == GestureState::Cancelled || m_state == GestureState::Failed;
}

// A requirement blocks while it holds a result itself, or is still Possible with a gesture under
// way. Deleted, disabled and idle ones don't block.
bool GestureRecognizer::waitsForDependency() const
{
    for (const auto& r : m_requirements) {
        if (!r || !r->isEnabled()) continue;
        if (r->m_pending || (r->state() == GestureState::Possible && r->isTracking())) return true;
    }
    return false;
}

void GestureRecognizer::setState(GestureState state)
{
    if (isTerminal()) return;
    // While a result is held, a failure drops it and Ended replaces it; Began and Changed are
    // swallowed, since nothing has been reported yet.
    if (m_pending) {
        if (state == GestureState::Failed || state == GestureState::Cancelled) {
            m_pending.reset();
            commit(GestureState::Failed);
        } else if (state == GestureState::Ended) {
            m_pending = GestureState::Ended;
        }
        return;
    }
    if (m_state == GestureState::Possible) {
        if (state == GestureState::Failed || state == GestureState::Cancelled) {
            commit(GestureState::Failed);
            return;
        }
        if (state == GestureState::Changed) state = GestureState::Began;
        if (auto* d = m_delegate.get(); d && !d->gestureRecognizerShouldBegin(*this)) {
            commit(GestureState::Failed);
            return;
        }
        if (waitsForDependency()) {
            m_pending = state;
            return;
        }
        // Whoever began first keeps the sequence: one active recognizer that doesn't allow this
        // one is enough to make it fail.
        const QList<GestureRecognizer*> arena = GestureDispatcher::shared().arenaOf(this);
        for (GestureRecognizer* other : arena) {
            const bool active = other->state() == GestureState::Began || other->state() == GestureState::Changed;
            if (other != this && active && !canRecognizeSimultaneouslyWith(*other)) {
                commit(GestureState::Failed);
                return;
            }
        }
        QPointer<GestureRecognizer> self(this);
        commit(state);
        if (!self) return;
        // The arena is fetched again because the actions run by commit may have changed it.
        for (GestureRecognizer* other : GestureDispatcher::shared().arenaOf(this)) {
            if (other == this || other->isTerminal() || canRecognizeSimultaneouslyWith(*other)) continue;
            if (other->state() == GestureState::Possible) {
                other->m_pending.reset();
                other->commit(GestureState::Failed);
            }
        }
        if (self && isContinuous() && m_cancelsTouches && (m_state == GestureState::Began || m_state == GestureState::Changed))
            GestureDispatcher::shared().cancelPointerInput(this);
        return;
    }
    commit(state);
}

void GestureRecognizer::commit(GestureState state)
{
    QPointer<GestureRecognizer> self(this);
    m_state = state;
    if (state != GestureState::Failed && state != GestureState::Possible) {
        // Iterates over a copy, so an action may add further actions without upsetting the loop.
        const auto actions = m_actions;
        for (const auto& action : actions) {
            action(*this);
            if (!self) return;
        }
    }
    emit stateChanged(state);
    if (!self) return;
    // A continuous gesture counts as recognised at Began, so its later Ended doesn't notify the
    // dependents again.
    const bool recognized = state == GestureState::Began || (state == GestureState::Ended && !isContinuous());
    if (recognized || state == GestureState::Failed) {
        const auto dependents = m_dependents;
        for (const auto& d : dependents)
            if (d) d->dependencyFinished(recognized);
        if (!self) return;
    }
    resetIfDone();
}

void GestureRecognizer::dependencyFinished(bool recognized)
{
    if (!m_pending) return;
    if (recognized) {
        m_pending.reset();
        commit(GestureState::Failed);
        return;
    }
    resolvePending();
}

// m_pending has to be cleared before setState, which would otherwise take its holding branch and
// report nothing. The delegate is asked again whether the gesture should begin.
void GestureRecognizer::resolvePending()
{
    if (!m_pending || waitsForDependency()) return;
    const GestureState wanted = *m_pending;
    m_pending.reset();
    // The gesture ended while it waited, so Began is reported first and Ended follows only if
    // Began got through.
    if (isContinuous() && wanted == GestureState::Ended) {
        setState(GestureState::Began);
        if (m_state == GestureState::Began) setState(GestureState::Ended);
        return;
    }
    setState(wanted);
}

void GestureRecognizer::resetIfDone()
{
    if (m_inSequence || m_pending || !isTerminal()) return;
    m_state = GestureState::Possible;
    resetGesture();
}

} // namespace ornivel

#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace ornivel {

class ViewController;

// One press per job for a control that sends a paid request, whatever path the press came by (a
// click, Return, Space, an assistive technology's Press, a shortcut). The first press takes the
// lock; every press after it is refused until the job has ended (its result, its failure, its
// cancel) or the control's screen has changed, and the next press is then a new job at once.
// Held by the job's state, never by a timer: a slow machine changes nothing of it. The lock
// refuses presses without locking the control, so the focus stays where the person left it.
class JobLock : public QObject {
    Q_OBJECT
public:
    explicit JobLock(QObject* parent = nullptr);

    // A press: true when it starts a job (the lock is then held), false while one is under way.
    bool take();
    // The job has ended, or the press sent nothing: the next press is a new job.
    void release();
    bool isHeld() const { return m_held; }

    // The lock also ends when this view is shown again after it was hidden: a job that brought
    // a screen in over the control's own has ended for the control once its screen is back.
    void releaseWhenShownAgain(QWidget* view);
    // A press whose job pushes a screen over the control's own: sends unless the lock is held,
    // then holds it until that screen's view shows again; a send that pushed nothing (a check
    // refused it) holds nothing. False when the press was refused.
    bool sendByPush(ViewController& screen, const std::function<void()>& send);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_held = false;
    QPointer<QWidget> m_watched;
};

} // namespace ornivel

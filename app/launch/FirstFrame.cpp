#include "app/launch/FirstFrame.h"

#include "platform/dispatch/MainQueue.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace ornivel {

// A child of its context: a run that ends before the first paint or the fallback (a quit at
// once) ends the waiter with the context, and a context that goes first takes its work along.
FirstFrame::FirstFrame(QObject* context, std::function<void()> work) : QObject(context), m_work(std::move(work)) {}

void FirstFrame::whenPainted(QObject* context, std::function<void()> work)
{
    if (!context) return;
    auto* waiter = new FirstFrame(context, std::move(work));
    QCoreApplication::instance()->installEventFilter(waiter);
    MainQueue::asyncAfter(kFallbackMs / 1000.0, waiter, [waiter] { waiter->run(); });
}

bool FirstFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
        // After this paint and its flush to the screen: the work goes behind them in the queue.
        QCoreApplication::instance()->removeEventFilter(this);
        MainQueue::async(this, [this] { run(); });
    }
    return false;
}

void FirstFrame::run()
{
    if (!m_work) return;
    QCoreApplication::instance()->removeEventFilter(this);
    const std::function<void()> work = std::move(m_work);
    m_work = nullptr;
    work();
    deleteLater();
}

} // namespace ornivel

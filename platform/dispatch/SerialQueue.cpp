#include "platform/dispatch/SerialQueue.h"

#include "platform/core/Diagnostics.h"

#include <QObject>
#include <QThread>
#include <QThreadStorage>

#include <deque>
#include <mutex>

namespace ornivel {

namespace {
// In Qt's per-thread storage rather than thread_local: the program is a module the launcher
// loads, and a loaded module's own thread locals are what the leak checker's scan trips over.
QString& runningQueueLabel()
{
    static QThreadStorage<QString> label;
    return label.localData();
}
} // namespace

// The tasks themselves wait here, under a plain mutex; the event loop only carries one wake-up
// per task, so tasks keep their order and objects living on the thread still get their events.
struct SerialQueue::Pending {
    std::mutex mutex;
    std::deque<std::function<void()>> tasks;

    void runOne()
    {
        std::function<void()> task;
        {
            std::lock_guard lock(mutex);
            if (tasks.empty()) return;
            task = std::move(tasks.front());
            tasks.pop_front();
        }
        task();
    }
};

class SerialQueue::Thread : public QThread {
public:
    explicit Thread(QString label)
        : m_label(std::move(label))
    {
    }

protected:
    void run() override
    {
        runningQueueLabel() = m_label;
        exec();
    }

private:
    QString m_label;
};

SerialQueue::SerialQueue(QString label)
    : m_label(std::move(label))
    , m_thread(new Thread(m_label))
    , m_worker(new QObject)
    , m_pending(std::make_shared<Pending>())
{
    m_thread->setObjectName(m_label);
    m_worker->moveToThread(m_thread);
    m_thread->start();
}

SerialQueue::~SerialQueue()
{
    if (QThread::currentThread() == m_thread) {
        // Destroyed by one of its own tasks: the thread cannot wait for itself, so it stops once
        // this task returns and cleans up after itself.
        Diagnostics::log(QStringLiteral("SerialQueue::~SerialQueue"),
                         QStringLiteral("queue \"%1\" destroyed from its own thread").arg(m_label));
        QObject::connect(m_thread, &QThread::finished, m_thread, &QObject::deleteLater);
        m_worker->deleteLater();
        m_thread->quit();
        return;
    }
    // Queued behind every task already added, so those still run.
    QMetaObject::invokeMethod(m_worker, [thread = m_thread] { thread->quit(); }, Qt::QueuedConnection);
    m_thread->wait();
    delete m_worker;
    delete m_thread;
}

void SerialQueue::async(std::function<void()> fn)
{
    if (!fn) return;
    {
        std::lock_guard lock(m_pending->mutex);
        m_pending->tasks.push_back(std::move(fn));
    }
    QMetaObject::invokeMethod(m_worker, [pending = m_pending] { pending->runOne(); }, Qt::QueuedConnection);
}

QThread* SerialQueue::thread() const
{
    return m_thread;
}

QString SerialQueue::currentLabel()
{
    return runningQueueLabel();
}

} // namespace ornivel

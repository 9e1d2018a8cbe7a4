#pragma once

#include <QString>

#include <functional>
#include <memory>

class QObject;
class QThread;

namespace ornivel {

// A queue with one worker thread of its own that runs its tasks one at a time, in the order
// they were added. The thread runs a Qt event loop, so objects moved to thread() work there.
// Destroying the queue runs the tasks already queued, then stops the thread.
class SerialQueue {
public:
    explicit SerialQueue(QString label);
    ~SerialQueue();
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    const QString& label() const { return m_label; }
    // Callable from any thread, the queue's own tasks included.
    void async(std::function<void()> fn);
    QThread* thread() const;

    // The label of the serial queue whose thread calls this; empty anywhere else.
    static QString currentLabel();

private:
    class Thread;
    struct Pending;

    QString m_label;
    Thread* m_thread = nullptr;
    QObject* m_worker = nullptr;
    std::shared_ptr<Pending> m_pending;
};

} // namespace ornivel

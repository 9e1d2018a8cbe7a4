#pragma once

#include <QMutex>

#include <memory>

namespace ornivel {

// The process-wide instance of a service: made on first use, replaceable (tests put in their
// own; null makes the next get() start afresh). Safe to use from any thread.
template <typename T>
class SharedInstance {
public:
    std::shared_ptr<T> get()
    {
        QMutexLocker lock(&m_mutex);
        if (!m_instance) m_instance = std::make_shared<T>();
        return m_instance;
    }

    std::shared_ptr<T> replace(std::shared_ptr<T> instance)
    {
        QMutexLocker lock(&m_mutex);
        std::swap(m_instance, instance);
        return instance;
    }

private:
    QMutex m_mutex;
    std::shared_ptr<T> m_instance;
};

} // namespace ornivel

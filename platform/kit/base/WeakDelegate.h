#pragma once

#include <QObject>
#include <QPointer>

namespace ornivel {

// A delegate held weakly: when the delegate is also a QObject, it reads as absent once that
// object is destroyed. A delegate that is not a QObject must outlive its holder.
template <typename T>
class WeakDelegate {
public:
    WeakDelegate() = default;
    explicit WeakDelegate(T* delegate) { reset(delegate); }

    void reset(T* delegate)
    {
        m_delegate = delegate;
        m_guard = dynamic_cast<QObject*>(delegate);
        m_tracked = !m_guard.isNull();
    }

    T* get() const { return m_tracked && m_guard.isNull() ? nullptr : m_delegate; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* m_delegate = nullptr;
    QPointer<QObject> m_guard;
    bool m_tracked = false;
};

} // namespace ornivel

#pragma once

#include "platform/notify/Notification.h"

#include <QtGlobal>

#include <functional>
#include <memory>

class QObject;

namespace ornivel {

// In-app notifications. post() calls every matching observer at once, on the posting thread,
// before it returns. An observer ends when its token is removed or its context is destroyed;
// one removed while a post is being delivered gets nothing more from it.
class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;

    class ObserverToken {
    public:
        ObserverToken() = default;
        bool isValid() const { return m_id != 0; }
        bool operator==(const ObserverToken&) const = default;

    private:
        friend class NotificationCenter;
        explicit ObserverToken(quint64 id)
            : m_id(id)
        {
        }
        quint64 m_id = 0;
    };

    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // The app's one centre.
    static NotificationCenter& defaultCenter();

    void post(const QString& name, const QVariantMap& userInfo = {});

    // An empty name observes every notification. The context (optional) ends the observer when
    // it is destroyed; the handler still runs on the posting thread.
    ObserverToken addObserver(const QString& name, QObject* context, Handler handler);
    void removeObserver(const ObserverToken& token);
    void removeObservers(QObject* context);

    std::size_t observerCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace ornivel

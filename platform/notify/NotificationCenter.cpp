/*
 * Keeps observers in one list behind a mutex and delivers each post synchronously from a copy of
 * the matching entries. Handlers run without the lock, so they may post, add or remove observers
 * themselves. Every removal goes through one routine that unlists under the lock and then clears
 * the observer's active flag, which is how a delivery already under way learns to skip it.
 */
#include "platform/notify/NotificationCenter.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace ornivel {

namespace {
struct Observer {
    quint64 id = 0;
    QString name;
    // Tells an observer added without a context from one whose context has died; the QPointer is
    // null in both cases.
    bool hasContext = false;
    QPointer<QObject> context;
    NotificationCenter::Handler handler;
    QMetaObject::Connection contextWatch;
    std::atomic<bool> active{true};

    bool matches(const QString& posted) const { return name.isEmpty() || name == posted; }
};
} // namespace

struct NotificationCenter::Impl {
    mutable std::mutex mutex;
    std::vector<std::shared_ptr<Observer>> observers;
    quint64 nextId = 1;

    // The predicate runs under the non-recursive mutex, so it must not call back into the centre.
    // The stable partition keeps the remaining observers in the order they were added, which is
    // also their delivery order.
    template <typename Pred>
    void removeIf(Pred pred)
    {
        std::vector<std::shared_ptr<Observer>> removed;
        {
            std::lock_guard lock(mutex);
            auto keep = std::stable_partition(observers.begin(), observers.end(),
                                              [&](const auto& observer) { return !pred(*observer); });
            removed.assign(std::make_move_iterator(keep), std::make_move_iterator(observers.end()));
            observers.erase(keep, observers.end());
        }
        // Outside the lock: a handler's captures may post or remove observers as they go.
        for (const auto& observer : removed) {
            // Does not wait for a handler already running on another thread; it stops only calls
            // not yet begun.
            observer->active.store(false);
            QObject::disconnect(observer->contextWatch);
        }
    }
};

NotificationCenter::NotificationCenter()
    : d(std::make_unique<Impl>())
{
}

NotificationCenter::~NotificationCenter()
{
    d->removeIf([](const Observer&) { return true; });
}

NotificationCenter& NotificationCenter::defaultCenter()
{
    // Never destroyed, so no observer outlives the centre during shutdown.
    static auto* center = new NotificationCenter;
    return *center;
}

void NotificationCenter::post(const QString& name, const QVariantMap& userInfo)
{
    // Shared ownership keeps each observer alive through the delivery, even if it is removed
    // meanwhile. One added by a handler is not in this copy and first hears the next post.
    std::vector<std::shared_ptr<Observer>> matching;
    {
        std::lock_guard lock(d->mutex);
        for (const auto& observer : d->observers)
            if (observer->matches(name)) matching.push_back(observer);
    }
    const Notification notification{name, userInfo};
    for (const auto& observer : matching) {
        if (!observer->active.load()) continue;
        if (observer->hasContext && !observer->context) continue;
        observer->handler(notification);
    }
}

NotificationCenter::ObserverToken NotificationCenter::addObserver(const QString& name, QObject* context,
                                                                  Handler handler)
{
    if (!handler) return {};
    auto observer = std::make_shared<Observer>();
    observer->name = name;
    observer->hasContext = context != nullptr;
    observer->context = context;
    observer->handler = std::move(handler);
    {
        std::lock_guard lock(d->mutex);
        // Ids count up from 1, because 0 marks an invalid token.
        observer->id = d->nextId++;
    }
    // Read out now, since the observer is moved into the list before the token is made.
    const quint64 id = observer->id;
    // Watched before it is listed, so no other thread ever sees the connection being written.
    if (context) {
        // Matches by id because Qt has already cleared the QPointer when destroyed is emitted. The
        // lambda holds a bare Impl pointer, so the centre's destructor has to disconnect it.
        observer->contextWatch = QObject::connect(context, &QObject::destroyed, [impl = d.get(), id] {
            impl->removeIf([id](const Observer& o) { return o.id == id; });
        });
    }
    {
        std::lock_guard lock(d->mutex);
        d->observers.push_back(std::move(observer));
    }
    return ObserverToken(id);
}

void NotificationCenter::removeObserver(const ObserverToken& token)
{
    if (!token.isValid()) return;
    d->removeIf([id = token.m_id](const Observer& o) { return o.id == id; });
}

void NotificationCenter::removeObservers(QObject* context)
{
    if (!context) return;
    d->removeIf([context](const Observer& o) { return o.hasContext && o.context == context; });
}

std::size_t NotificationCenter::observerCount() const
{
    std::lock_guard lock(d->mutex);
    return d->observers.size();
}

} // namespace ornivel

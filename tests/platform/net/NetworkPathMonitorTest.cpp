/*
 * Checks how a NetworkPathMonitor turns reachability into a path status, and when and on which
 * queue it reports. The statuses are forced through a static override, so the outcome does not
 * depend on the machine's network. Reports arrive on a SerialQueue while the test polls for them,
 * so the collected lists are guarded by a mutex.
 */
#include "platform/dispatch/SerialQueue.h"
#include "platform/net/NetworkPathMonitor.h"
#include "tests/support/EventLoop.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <future>
#include <mutex>

using namespace ornivel;
using ornivel::test::runUntil;

namespace {

// Every report a monitor made, with the label of the queue it arrived on.
struct Reports {
    mutable std::mutex mutex;
    QList<NetworkPathStatus> statuses;
    QStringList queues;

    // The handler keeps a pointer to this object, so a Reports must outlive the monitor that uses
    // it.
    NetworkPathMonitor::UpdateHandler handler()
    {
        return [this](const NetworkPath& path) {
            std::lock_guard lock(mutex);
            statuses << path.status;
            queues << SerialQueue::currentLabel();
        };
    }
    qsizetype size() const
    {
        std::lock_guard lock(mutex);
        return statuses.size();
    }
    // Returns a copy, so the caller can compare it without holding the lock.
    QList<NetworkPathStatus> all() const
    {
        std::lock_guard lock(mutex);
        return statuses;
    }
};

// The override is shared by the whole process; the destructor clears it even when a failed ASSERT
// leaves the test early.
struct OverrideScope {
    ~OverrideScope() { NetworkPathMonitor::setTestOverride(std::nullopt); }
};

} // namespace

TEST(NetworkPathMonitor, ReadsTheDesktopsReachabilityAsAPath)
{
    using R = QNetworkInformation::Reachability;
    struct Case {
        R reachability;
        bool captivePortal;
        NetworkPathStatus expected;
    } cases[] = {
        {R::Online, false, NetworkPathStatus::satisfied},
        {R::Unknown, false, NetworkPathStatus::satisfied},
        {R::Site, false, NetworkPathStatus::unsatisfied},
        {R::Local, false, NetworkPathStatus::unsatisfied},
        {R::Disconnected, false, NetworkPathStatus::unsatisfied},
        {R::Online, true, NetworkPathStatus::requiresConnection},
    };
    // A captive portal outweighs Online, and Unknown counts as satisfied, while Site and Local do
    // not.
    for (const Case& c : cases)
        EXPECT_EQ(NetworkPathMonitor::statusFor(c.reachability, c.captivePortal), c.expected)
            << int(c.reachability) << " captive " << c.captivePortal;
}

TEST(NetworkPathMonitor, ReportsOnceAtStartThenEverySwitchOnItsOwnQueue)
{
    // Declared first and so destroyed last: the override is cleared once the monitor is gone.
    OverrideScope scope;
    NetworkPathMonitor::setTestOverride(NetworkPathStatus::satisfied);
    Reports reports;
    NetworkPathMonitor monitor;
    monitor.setPathUpdateHandler(reports.handler());
    monitor.start(std::make_shared<SerialQueue>("network"));
    // Waiting for the starting report keeps it apart from the switches: 1 + 3 gives the 4 expected
    // below.
    ASSERT_TRUE(runUntil([&] { return reports.size() == 1; }));

    // Equal reports are reported again: the receiver decides what a repeat means.
    NetworkPathMonitor::setTestOverride(NetworkPathStatus::unsatisfied);
    NetworkPathMonitor::setTestOverride(NetworkPathStatus::unsatisfied);
    NetworkPathMonitor::setTestOverride(NetworkPathStatus::satisfied);
    ASSERT_TRUE(runUntil([&] { return reports.size() == 4; }));
    EXPECT_EQ(reports.all(), (QList<NetworkPathStatus>{NetworkPathStatus::satisfied, NetworkPathStatus::unsatisfied,
                                                         NetworkPathStatus::unsatisfied, NetworkPathStatus::satisfied}));
    // The list is read directly, so it needs the lock. The mutex is not recursive: calling size()
    // or all() from here on would deadlock.
    std::lock_guard lock(reports.mutex);
    EXPECT_EQ(reports.queues, QStringList(4, "network"));
}

TEST(NetworkPathMonitor, ACancelledMonitorStaysSilentAndDoesNotStartAgain)
{
    OverrideScope scope;
    NetworkPathMonitor::setTestOverride(NetworkPathStatus::satisfied);
    auto queue = std::make_shared<SerialQueue>("network");
    Reports reports;
    auto monitor = std::make_unique<NetworkPathMonitor>();
    monitor->setPathUpdateHandler(reports.handler());
    monitor->start(queue);
    ASSERT_TRUE(runUntil([&] { return reports.size() == 1; }));

    monitor->cancel();
    EXPECT_FALSE(monitor->isRunning());
    // If this start took effect, it or the switch after it would add a second entry to reports.
    monitor->start(queue);
    NetworkPathMonitor::setTestOverride(NetworkPathStatus::unsatisfied);

    // A monitor destroyed with a report still queued drops it.
    Reports other;
    std::promise<void> release;
    {
        NetworkPathMonitor shortLived;
        shortLived.setPathUpdateHandler(other.handler());
        // The queue runs one block at a time, so this one holds back the report of the monitor
        // started next until that monitor is destroyed. A destructor that waited for the queue
        // would hang here.
        queue->async([held = release.get_future().share()] { held.wait(); });
        shortLived.start(queue);
    }
    release.set_value();
    std::atomic<bool> drained{false};
    // Queued last, so once it has run, whatever was queued before it has run too, and the counts
    // below are final.
    queue->async([&] { drained = true; });
    ASSERT_TRUE(runUntil([&] { return drained.load(); }));
    EXPECT_EQ(reports.size(), 1);
    EXPECT_EQ(other.size(), 0);
}

#pragma once

#include "platform/sdk/UsageAnalyticsConfiguration.h"

#include <QVariantMap>

#include <atomic>
#include <memory>

namespace ornivel {

// The second usage-analytics service. Locally it records its activation and events in the
// SDK log; the access key is never written.
class UsageAnalytics {
public:
    static std::shared_ptr<UsageAnalytics> shared();
    static std::shared_ptr<UsageAnalytics> setShared(std::shared_ptr<UsageAnalytics> service);

    void activate(const UsageAnalyticsConfiguration& configuration);
    bool isActivated() const { return m_activated; }

    void reportEvent(const QString& name, const QVariantMap& parameters = {});

private:
    std::atomic<bool> m_activated = false;
};

} // namespace ornivel

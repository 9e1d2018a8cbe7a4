#pragma once

#include <QString>

namespace ornivel {

// Holds the access key of the second usage-analytics service, which the launch sequence
// activates. The key is a deployment setting, read when the instance is made; never logged.
class UsageAnalyticsManager {
public:
    explicit UsageAnalyticsManager(QString apiKey);

    // Made on first use from the shared settings, never released.
    static UsageAnalyticsManager& shared();

    const QString APIKey;
};

} // namespace ornivel

/*
 * Holds one access key per process, copied from the settings at the first call of shared(), so a
 * later change of the setting is not seen here.
 */
#include "ui/analytics/UsageAnalyticsManager.h"

#include "platform/settings/Settings.h"

namespace ornivel {

UsageAnalyticsManager::UsageAnalyticsManager(QString apiKey)
    : APIKey(std::move(apiKey))
{
}

UsageAnalyticsManager& UsageAnalyticsManager::shared()
{
    static auto* instance = new UsageAnalyticsManager(Settings::shared().usageAnalyticsApiKey);
    return *instance;
}

} // namespace ornivel

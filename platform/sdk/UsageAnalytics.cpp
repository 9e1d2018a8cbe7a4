/*
 * Records the activation and events of a usage-analytics service in the SDK log, through one
 * shared instance. The two calls are independent: reportEvent() does not look at the activation
 * flag, so an event reported first is recorded as well.
 */
#include "platform/sdk/UsageAnalytics.h"

#include "platform/core/Json.h"
#include "platform/sdk/SdkLog.h"
#include "platform/sdk/SharedInstance.h"

namespace ornivel {

namespace {
SharedInstance<UsageAnalytics>& instance()
{
    static SharedInstance<UsageAnalytics> holder;
    return holder;
}
} // namespace

std::shared_ptr<UsageAnalytics> UsageAnalytics::shared()
{
    return instance().get();
}

std::shared_ptr<UsageAnalytics> UsageAnalytics::setShared(std::shared_ptr<UsageAnalytics> service)
{
    return instance().replace(std::move(service));
}

void UsageAnalytics::activate(const UsageAnalyticsConfiguration& configuration)
{
    // Stays true from here on; a second activation just adds another record. Being atomic, the
    // flag can be read from other threads without a lock.
    m_activated = true;
    SdkLog::shared().record(QStringLiteral("usageAnalytics.activate"),
                            {{"apiKey", SdkLog::secret(configuration.apiKey).toStdString()}});
}

void UsageAnalytics::reportEvent(const QString& name, const QVariantMap& parameters)
{
    SdkLog::shared().record(QStringLiteral("usageAnalytics.reportEvent"),
                            {{"name", name.toStdString()}, {"parameters", SdkLog::toJson(parameters)}});
}

} // namespace ornivel

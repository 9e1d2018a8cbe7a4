/*
 * Passes analytics events to the SDK log through a shared instance that can be swapped. logEvent
 * does not consult the configured flag, so events sent before configure are recorded too.
 */
#include "platform/sdk/AnalyticsLogger.h"

#include "platform/core/Json.h"
#include "platform/sdk/SdkLog.h"
#include "platform/sdk/SharedInstance.h"

namespace ornivel {

namespace {
SharedInstance<AnalyticsLogger>& instance()
{
    static SharedInstance<AnalyticsLogger> holder;
    return holder;
}
} // namespace

std::shared_ptr<AnalyticsLogger> AnalyticsLogger::shared()
{
    return instance().get();
}

std::shared_ptr<AnalyticsLogger> AnalyticsLogger::setShared(std::shared_ptr<AnalyticsLogger> logger)
{
    return instance().replace(std::move(logger));
}

void AnalyticsLogger::configure(const QString& apiKey)
{
    m_configured = true;
    SdkLog::shared().record(QStringLiteral("analytics.configure"), {{"apiKey", SdkLog::secret(apiKey).toStdString()}});
}

void AnalyticsLogger::logEvent(const QString& name, const std::optional<QVariantMap>& parameters)
{
    json::Value arguments = {{"name", name.toStdString()}};
    // The key is left out when no dictionary was given, while an empty dictionary still gets one,
    // so the log tells the two apart.
    if (parameters) arguments["parameters"] = SdkLog::toJson(*parameters);
    SdkLog::shared().record(QStringLiteral("analytics.logEvent"), arguments);
}

} // namespace ornivel

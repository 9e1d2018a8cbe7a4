/*
 * Writes the launch and the tracking-permission requests to the SDK log and gives every request
 * the same answer. The class has no fields, so neither call depends on the other having come
 * first.
 */
#include "platform/sdk/Attribution.h"

#include "platform/core/Json.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/sdk/SdkLog.h"
#include "platform/sdk/SharedInstance.h"

namespace ornivel {

namespace {
SharedInstance<Attribution>& instance()
{
    static SharedInstance<Attribution> holder;
    return holder;
}
} // namespace

std::shared_ptr<Attribution> Attribution::shared()
{
    return instance().get();
}

std::shared_ptr<Attribution> Attribution::setShared(std::shared_ptr<Attribution> service)
{
    return instance().replace(std::move(service));
}

void Attribution::appDidLaunch(const std::optional<AttributionConfig>& config)
{
    json::Value arguments = json::Value::object();
    if (config) {
        arguments["appToken"] = SdkLog::secret(config->appToken).toStdString();
        arguments["environment"] = config->environment.toStdString();
        arguments["logLevel"] = config->logLevel;
        arguments["urlStrategy"] = config->urlStrategy.toStdString();
        arguments["delegate"] = config->delegate != nullptr;
    }
    // Written in both cases; for a launch without a configuration it is the only argument.
    arguments["configured"] = config.has_value();
    SdkLog::shared().record(QStringLiteral("attribution.appDidLaunch"), arguments);
}

void Attribution::requestTrackingAuthorization(std::function<void(TrackingAuthorizationStatus)> completion)
{
    // Being constexpr, the answer can be used in the lambda below without being captured.
    constexpr auto answer = TrackingAuthorizationStatus::restricted;
    SdkLog::shared().record(QStringLiteral("attribution.requestTrackingAuthorization"),
                            {{"answer", trackingAuthorizationStatusName(answer).toStdString()}});
    // The request is already logged by now, so one without a completion still leaves its record.
    if (!completion) return;
    MainQueue::async([completion = std::move(completion)] { completion(answer); });
}

} // namespace ornivel

/*
 * Records the app's launch and the addresses it is opened with, and answers each call with a fixed
 * result. Apart from the shared instance there is no state, so the calls may come in any order.
 */
#include "platform/sdk/SocialPlatform.h"

#include "platform/core/Json.h"
#include "platform/sdk/SdkLog.h"
#include "platform/sdk/SharedInstance.h"
#include "platform/settings/SecretMask.h"

namespace ornivel {

namespace {
SharedInstance<SocialPlatform>& instance()
{
    static SharedInstance<SocialPlatform> holder;
    return holder;
}
} // namespace

std::shared_ptr<SocialPlatform> SocialPlatform::shared()
{
    return instance().get();
}

std::shared_ptr<SocialPlatform> SocialPlatform::setShared(std::shared_ptr<SocialPlatform> sdk)
{
    return instance().replace(std::move(sdk));
}

bool SocialPlatform::applicationDidFinishLaunching(const QVariantMap& launchOptions)
{
    json::Value names = json::Value::array();
    // Only the keys are taken; a launch without options is recorded as an empty list.
    for (const QString& key : launchOptions.keys()) names.push_back(key.toStdString());
    SdkLog::shared().record(QStringLiteral("social.applicationDidFinishLaunching"), {{"launchOptions", names}});
    return true;
}

bool SocialPlatform::openUrl(const QUrl& url, const QString& sourceApplication, const QVariant& annotation)
{
    QUrl shown = url;
    // A null string removes the fragment together with its "#". The change is made on a copy,
    // before masking, so the caller's address stays whole.
    shown.setFragment(QString());
    // The annotation is recorded only as given or not, so its content stays out of the log.
    SdkLog::shared().record(QStringLiteral("social.openUrl"),
                            {{"url", maskSecretsInUrl(shown).toStdString()},
                             {"sourceApplication", sourceApplication.toStdString()},
                             {"annotation", annotation.isValid()}});
    return false;
}

} // namespace ornivel

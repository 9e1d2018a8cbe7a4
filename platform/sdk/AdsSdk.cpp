/*
 * Keeps the ads SDK's state under a mutex and logs the calls that change it, behind one
 * replaceable shared instance. initialize sets its flag at once but reports completion later
 * through the main queue, so isInitialized is already true before the completion runs.
 */
#include "platform/sdk/AdsSdk.h"

#include "platform/core/Json.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/sdk/SdkLog.h"
#include "platform/sdk/SharedInstance.h"
#include "platform/settings/SecretMask.h"

namespace ornivel {

namespace {
SharedInstance<AdsSdk>& instance()
{
    static SharedInstance<AdsSdk> holder;
    return holder;
}
} // namespace

std::shared_ptr<AdsSdk> AdsSdk::shared()
{
    return instance().get();
}

std::shared_ptr<AdsSdk> AdsSdk::setShared(std::shared_ptr<AdsSdk> sdk)
{
    return instance().replace(std::move(sdk));
}

void AdsSdk::setTestDeviceIdentifiers(const QStringList& identifiers)
{
    {
        // The inner block ends the lock before the log call, so the mutex guards just the
        // assignment.
        QMutexLocker lock(&m_mutex);
        m_testDeviceIdentifiers = identifiers;
    }
    SdkLog::shared().record(QStringLiteral("ads.setTestDeviceIdentifiers"),
                            {{"identifiers", SdkLog::toJson(identifiers)}});
}

QStringList AdsSdk::testDeviceIdentifiers() const
{
    QMutexLocker lock(&m_mutex);
    return m_testDeviceIdentifiers;
}

void AdsSdk::initialize(const AdsSettings& settings, std::function<void(const AdsInitializationStatus&)> completion)
{
    {
        QMutexLocker lock(&m_mutex);
        m_initialized = true;
    }
    json::Value arguments = {
        {"consentFlowEnabled", settings.consentFlowEnabled},
        {"mediationProvider", settings.mediationProvider.toStdString()},
        {"userIdentifier", settings.userIdentifier.toStdString()},
    };
    arguments["privacyPolicyUrl"] =
        settings.privacyPolicyUrl.isEmpty() ? json::Value(nullptr) : json::Value(maskSecretsInUrl(settings.privacyPolicyUrl).toStdString());
    SdkLog::shared().record(QStringLiteral("ads.initialize"), arguments);
    // With no completion nothing is queued, so no ads.initializationComplete record is written
    // either.
    if (!completion) return;
    // The closure owns the completion and does not capture this, so it can run after the AdsSdk
    // has been replaced and destroyed.
    MainQueue::async([completion = std::move(completion)] {
        SdkLog::shared().record(QStringLiteral("ads.initializationComplete"), {{"ready", true}});
        completion(AdsInitializationStatus{true});
    });
}

bool AdsSdk::isInitialized() const
{
    QMutexLocker lock(&m_mutex);
    return m_initialized;
}

} // namespace ornivel

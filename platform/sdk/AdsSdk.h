#pragma once

#include "platform/sdk/AdsInitializationStatus.h"
#include "platform/sdk/AdsSettings.h"

#include <QMutex>
#include <QStringList>

#include <functional>
#include <memory>

namespace ornivel {

// The ads SDK and its mediation. The app shows no ads; it only names its test devices and
// brings the SDK up, and waits for the SDK to say it is ready. Locally every call is recorded
// in the SDK log and initialisation is ready at once.
class AdsSdk {
public:
    static std::shared_ptr<AdsSdk> shared();
    static std::shared_ptr<AdsSdk> setShared(std::shared_ptr<AdsSdk> sdk);

    void setTestDeviceIdentifiers(const QStringList& identifiers);
    QStringList testDeviceIdentifiers() const;

    // The completion runs once, later, on the main thread, with ready set.
    void initialize(const AdsSettings& settings, std::function<void(const AdsInitializationStatus&)> completion);
    bool isInitialized() const;

private:
    mutable QMutex m_mutex;
    QStringList m_testDeviceIdentifiers;
    bool m_initialized = false;
};

} // namespace ornivel

#pragma once

#include <QString>
#include <QUrl>

namespace ornivel {

// How the ads SDK is brought up.
struct AdsSettings {
    // The SDK's name for its own mediation, the one the app uses.
    static constexpr const char* kOwnMediationProvider = "local";

    bool consentFlowEnabled = false;
    QUrl privacyPolicyUrl;      // empty: the consent flow has no address
    QString mediationProvider;
    QString userIdentifier;
};

} // namespace ornivel

#pragma once

#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

#include <memory>

namespace ornivel {

// The social-platform SDK. Locally it records the launch hand-off and the addresses offered to
// it in the SDK log. It has no sign-in of its own, so no address comes back for it to take.
class SocialPlatform {
public:
    static std::shared_ptr<SocialPlatform> shared();
    static std::shared_ptr<SocialPlatform> setShared(std::shared_ptr<SocialPlatform> sdk);

    // The app finished launching; records the option names (not their values). True.
    bool applicationDidFinishLaunching(const QVariantMap& launchOptions = {});

    // An address the app was opened with. False: none of them is this SDK's to handle.
    // Secret-looking query values and the fragment (where sign-in replies carry their tokens)
    // are left out of the record.
    bool openUrl(const QUrl& url, const QString& sourceApplication = {}, const QVariant& annotation = {});
};

} // namespace ornivel

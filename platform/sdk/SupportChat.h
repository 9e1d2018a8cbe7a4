#pragma once

#include "platform/core/Result.h"
#include "platform/sdk/SupportChatSpace.h"

#include <QMutex>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace ornivel {

// The support chat. There is no chat service on the desktop, so opening it opens the support
// address instead: a mail address as a "mailto:" link, or an http(s) page. Calls are recorded
// in the SDK log; the API key never is.
class SupportChat : public std::enable_shared_from_this<SupportChat> {
public:
    static std::shared_ptr<SupportChat> shared();
    static std::shared_ptr<SupportChat> setShared(std::shared_ptr<SupportChat> chat);

    // The service's key for the app's identifier.
    void configure(const QString& apiKey, const QString& appId);
    bool isConfigured() const;

    // Logs the user in without an identity. Fails when the chat is not configured (no key or
    // no app identifier). The completion runs once, later, on the main thread.
    void loginUnidentifiedUser(std::function<void(Outcome<>)> completion);
    bool isLoggedIn() const;

    // The address opening leads to; until one is set, the supportEmail setting.
    void setSupportAddress(const QString& address);
    QString supportAddress() const;

    // What opening the chat would open: a "mailto:" link for a mail address (every part
    // percent-encoded), the page for an http(s) address; nothing for any other text.
    static std::optional<QUrl> supportUrl(const QString& address);

    // Opens the support address on the desktop (UrlOpener). False, with a console line, when
    // there is no usable address or nothing took it.
    bool present(SupportChatSpace space);

private:
    mutable QMutex m_mutex;
    QString m_apiKey;
    QString m_appId;
    std::optional<QString> m_supportAddress;
    bool m_loggedIn = false;
};

} // namespace ornivel

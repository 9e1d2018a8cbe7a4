/*
 * Keeps the chat's key, app identifier, login flag and address behind one mutex, and turns opening
 * the chat into opening a link. present() takes the text from supportAddress(), has supportUrl()
 * make a link of it, logs the attempt and hands the link to UrlOpener. It needs neither
 * configure() nor a login first; the configuration matters to loginUnidentifiedUser(), which
 * answers later through the main queue. The mutex covers short reads and writes, not logging or
 * completions.
 */
#include "platform/sdk/SupportChat.h"

#include "platform/core/Diagnostics.h"
#include "platform/core/Json.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/sdk/SdkLog.h"
#include "platform/sdk/SharedInstance.h"
#include "platform/sdk/UrlOpener.h"
#include "platform/settings/SecretMask.h"
#include "platform/settings/Settings.h"

#include <QRegularExpression>

namespace ornivel {

namespace {

SharedInstance<SupportChat>& instance()
{
    static SharedInstance<SupportChat> holder;
    return holder;
}

// One local part, one "@", one domain; nothing that would end the address or start a header
// of the link.
bool isMailAddress(const QString& text)
{
    // Neither side may hold "@", so "a@b@c" fails, and a "," that would add a second recipient is
    // barred. The domain needs no dot: "help@localhost" passes.
    static const QRegularExpression mail(QStringLiteral(R"(^[^\s@?#&/\\,;:<>"()\[\]]+@[^\s@?#&/\\,;:<>"()\[\]]+$)"));
    return mail.match(text).hasMatch();
}

} // namespace

std::shared_ptr<SupportChat> SupportChat::shared()
{
    return instance().get();
}

std::shared_ptr<SupportChat> SupportChat::setShared(std::shared_ptr<SupportChat> chat)
{
    return instance().replace(std::move(chat));
}

void SupportChat::configure(const QString& apiKey, const QString& appId)
{
    {
        // Both fields change under one lock, so isConfigured() cannot pair a new key with an old
        // identifier. The block ends before the log is written.
        QMutexLocker lock(&m_mutex);
        m_apiKey = apiKey;
        m_appId = appId;
    }
    SdkLog::shared().record(QStringLiteral("supportChat.configure"),
                            {{"apiKey", SdkLog::secret(apiKey).toStdString()}, {"appId", appId.toStdString()}});
}

bool SupportChat::isConfigured() const
{
    QMutexLocker lock(&m_mutex);
    return !m_apiKey.isEmpty() && !m_appId.isEmpty();
}

void SupportChat::loginUnidentifiedUser(std::function<void(Outcome<>)> completion)
{
    // Taken at the time of the call: a configure() that comes before the queued block runs does
    // not change this login's result.
    const bool configured = isConfigured();
    SdkLog::shared().record(QStringLiteral("supportChat.loginUnidentifiedUser"), {{"configured", configured}});
    // The weak pointer lets the chat be destroyed while the block waits. The flag is then left
    // alone, but the completion still gets its answer.
    MainQueue::async([weak = weak_from_this(), configured, completion = std::move(completion)] {
        auto self = weak.lock();
        if (self && configured) {
            // Released at the end of this block. QMutex is not recursive by default, so a
            // completion that called isLoggedIn() under the lock would deadlock.
            QMutexLocker lock(&self->m_mutex);
            self->m_loggedIn = true;
        }
        if (!completion) return;
        if (configured) completion(Outcome<>::success({}));
        else completion(Outcome<>::failure({QStringLiteral("supportchat"), 1,
                                            QStringLiteral("The support chat has no API key or app identifier.")}));
    });
}

bool SupportChat::isLoggedIn() const
{
    QMutexLocker lock(&m_mutex);
    return m_loggedIn;
}

void SupportChat::setSupportAddress(const QString& address)
{
    QMutexLocker lock(&m_mutex);
    m_supportAddress = address;
}

QString SupportChat::supportAddress() const
{
    QMutexLocker lock(&m_mutex);
    // An empty address that was set still counts as set and does not fall back to the setting;
    // present() then returns false.
    return m_supportAddress.value_or(Settings::shared().supportEmail);
}

std::optional<QUrl> SupportChat::supportUrl(const QString& address)
{
    const QString trimmed = address.trimmed();
    if (isMailAddress(trimmed))
        return QUrl(QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(trimmed, "@")), QUrl::StrictMode);
    const QUrl page(trimmed, QUrl::StrictMode);
    if (page.isValid() && (page.scheme() == u"https" || page.scheme() == u"http") && !page.host().isEmpty())
        return page;
    return std::nullopt;
}

bool SupportChat::present(SupportChatSpace space)
{
    const auto url = supportUrl(supportAddress());
    // Recorded before the outcome is known, so failed attempts appear too, with null where there
    // was no link. The space goes into the log and does not change what opens.
    SdkLog::shared().record(QStringLiteral("supportChat.present"),
                            {{"space", supportChatSpaceName(space).toStdString()},
                             {"opens", url ? json::Value(maskSecretsInUrl(*url).toStdString()) : json::Value(nullptr)}});
    if (!url) {
        Diagnostics::log(QStringLiteral("SupportChat::present"), QStringLiteral("no usable support address"));
        return false;
    }
    if (!UrlOpener::open(*url)) {
        Diagnostics::log(QStringLiteral("SupportChat::present"), QStringLiteral("the desktop could not open the support address"));
        return false;
    }
    return true;
}

} // namespace ornivel

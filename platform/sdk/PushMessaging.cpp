/*
 * Makes a random registration token for the run and passes it to the delegate through the main
 * queue. setDelegate makes the token and posts deliverToken, which looks up the delegate again
 * when it runs. m_deliveryPending keeps a second hand-over from being queued while one waits, and
 * m_delivered ends them after the first delivery.
 */
#include "platform/sdk/PushMessaging.h"

#include "platform/core/Json.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/sdk/SdkLog.h"
#include "platform/sdk/SharedInstance.h"

#include <QByteArray>
#include <QRandomGenerator>

#include <array>

namespace ornivel {

namespace {
SharedInstance<PushMessaging>& instance()
{
    static SharedInstance<PushMessaging> holder;
    return holder;
}
} // namespace

std::shared_ptr<PushMessaging> PushMessaging::shared()
{
    return instance().get();
}

std::shared_ptr<PushMessaging> PushMessaging::setShared(std::shared_ptr<PushMessaging> client)
{
    return instance().replace(std::move(client));
}

void PushMessaging::setDelegate(PushMessagingDelegate* delegate)
{
    m_delegate = delegate;
    SdkLog::shared().record(QStringLiteral("push.setDelegate"), {{"delegate", delegate != nullptr}});
    if (!delegate || m_delivered || m_deliveryPending) return;
    if (!m_token) m_token = makeToken();
    m_deliveryPending = true;
    MainQueue::async([weak = weak_from_this()] {
        if (auto self = weak.lock()) self->deliverToken();
    });
}

void PushMessaging::registerForRemoteNotifications()
{
    m_registered = true;
    SdkLog::shared().record(QStringLiteral("push.registerForRemoteNotifications"));
}

void PushMessaging::deliverToken()
{
    // Cleared before the delegate is tested, so that if there is none now, the next setDelegate
    // can queue a new hand-over of the same token.
    m_deliveryPending = false;
    if (!m_delegate) return;
    // Set before the delegate is called, so a setDelegate call made from inside the callback
    // queues nothing.
    m_delivered = true;
    SdkLog::shared().record(QStringLiteral("push.didReceiveRegistrationToken"),
                            {{"token", SdkLog::secret(m_token.value_or(QString())).toStdString()}});
    m_delegate->messagingDidReceiveRegistrationToken(m_token);
}

QString PushMessaging::makeToken()
{
    std::array<quint32, 8> words;
    // Eight 32-bit words make 32 bytes, which come out as 43 characters once the single trailing
    // "=" is dropped.
    QRandomGenerator::system()->generate(words.begin(), words.end());
    const QByteArray bytes(reinterpret_cast<const char*>(words.data()), sizeof words);
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

} // namespace ornivel

#include "app/scene/SingleInstance.h"

#include "platform/core/Diagnostics.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <unistd.h>

namespace ornivel {

namespace {

QList<QUrl> parseLinks(const QByteArray& message)
{
    QList<QUrl> links;
    for (const QByteArray& line : message.split('\n')) {
        const QString text = QString::fromUtf8(line).trimmed();
        if (text.isEmpty()) continue;
        const QUrl url(text, QUrl::StrictMode);
        if (url.isValid()) links << url;
    }
    return links;
}

} // namespace

QString SingleInstance::defaultServerName()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty()) return QDir(runtime).filePath(QStringLiteral("ornivel-instance"));
    return QStringLiteral("ornivel-instance-%1").arg(::getuid());
}

SingleInstance::SingleInstance(QString serverName, QObject* parent)
    : QObject(parent)
    , m_name(std::move(serverName))
{
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::handOff(const QList<QUrl>& links, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(timeoutMs)) return false;
    QByteArray message;
    for (const QUrl& link : links) message += link.toEncoded() + '\n';
    socket.write(message);
    socket.flush();
    if (!message.isEmpty() && socket.bytesToWrite() > 0 && !socket.waitForBytesWritten(timeoutMs)) {
        Diagnostics::log(QStringLiteral("SingleInstance.handOff"), QStringLiteral("the running app did not take the links"));
    }
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(timeoutMs);
    return true;
}

bool SingleInstance::listen()
{
    if (isListening()) return true;
    if (!m_server) {
        m_server = new QLocalServer(this);
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::accept);
    }
    if (m_server->listen(m_name)) return true;
    // Nothing answered handOff, so a socket file under the name is left over from an app that
    // ended without removing it.
    if (m_server->serverError() == QAbstractSocket::AddressInUseError && QLocalServer::removeServer(m_name)
        && m_server->listen(m_name))
        return true;
    Diagnostics::log(QStringLiteral("SingleInstance.listen"), m_server->errorString());
    return false;
}

bool SingleInstance::isListening() const
{
    return m_server && m_server->isListening();
}

void SingleInstance::accept()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        auto buffer = std::make_shared<QByteArray>();
        auto read = [socket, buffer] {
            *buffer += socket->readAll();
            if (buffer->size() > kMaximumMessageBytes) socket->abort();
        };
        connect(socket, &QLocalSocket::readyRead, socket, read);
        connect(socket, &QLocalSocket::disconnected, this, [this, socket, buffer, read] {
            read(); // what came with the close
            socket->deleteLater();
            if (buffer->size() <= kMaximumMessageBytes) emit linksReceived(parseLinks(*buffer));
        });
    }
}

} // namespace ornivel

#include "app/scene/SingleInstance.h"

#include "platform/core/Diagnostics.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <utility>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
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

// A folder where no one but this user can put a socket: a real folder (not a link) owned by the
// user, writable by no group and no other user.
bool isOwnFolder(const QString& path)
{
    struct stat info {};
    if (path.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &info) != 0) return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & 022) == 0;
}

QString ownTemporaryFolder()
{
    const QString folder = QDir::tempPath() + QStringLiteral("/ornivel-%1").arg(::getuid());
    ::mkdir(QFile::encodeName(folder).constData(), 0700); // an existing one is checked below
    return folder;
}

bool isThisUser(const QLocalSocket& socket)
{
    ucred peer{};
    socklen_t length = sizeof peer;
    const qintptr fd = socket.socketDescriptor();
    return fd >= 0 && ::getsockopt(int(fd), SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == ::getuid();
}

// Held while one start hands its links over or takes the name. Its holder removes the file before
// letting go, so nothing stays beside the socket; a start that was waiting on the removed file
// finds it gone and waits on the one there now. Without it (the file cannot be made, or a start
// keeps it past the wait) a start decides on its own.
class ClaimLock {
public:
    explicit ClaimLock(const QString& path)
        : m_path(QFile::encodeName(path))
    {
        const QDeadlineTimer deadline(SingleInstance::kClaimWaitMs);
        for (;;) {
            const int fd = ::open(m_path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
            if (fd < 0) {
                fail(QString::fromLocal8Bit(std::strerror(errno)));
                return;
            }
            int result;
            do result = ::flock(fd, LOCK_EX | LOCK_NB);
            while (result != 0 && errno == EINTR);
            const int error = result == 0 ? 0 : errno;
            if (error == 0 && isStillNamed(fd)) {
                m_fd = fd;
                return;
            }
            ::close(fd);
            if (error == 0) continue; // the file was removed by the start that held it
            if (error != EWOULDBLOCK || deadline.hasExpired()) {
                fail(error == EWOULDBLOCK ? QStringLiteral("another start has held it for %1 s").arg(SingleInstance::kClaimWaitMs / 1000)
                                          : QString::fromLocal8Bit(std::strerror(error)));
                return;
            }
            QThread::msleep(5);
        }
    }
    ~ClaimLock()
    {
        if (m_fd < 0) return;
        ::unlink(m_path.constData());
        ::close(m_fd);
    }
    ClaimLock(const ClaimLock&) = delete;
    ClaimLock& operator=(const ClaimLock&) = delete;

private:
    bool isStillNamed(int fd) const
    {
        struct stat held {}, named {};
        return ::fstat(fd, &held) == 0 && ::lstat(m_path.constData(), &named) == 0 && held.st_dev == named.st_dev
            && held.st_ino == named.st_ino;
    }
    void fail(const QString& why) const
    {
        Diagnostics::log(QStringLiteral("SingleInstance.claim"),
                         QStringLiteral("%1: %2; this start decides without it").arg(QFile::decodeName(m_path), why));
    }

    QByteArray m_path;
    int m_fd = -1;
};

// Where QLocalServer puts a socket of that name.
QString lockPath(const QString& name)
{
    return (QDir::isAbsolutePath(name) ? name : QDir(QDir::tempPath()).filePath(name)) + QStringLiteral(".lock");
}

} // namespace

QString SingleInstance::defaultServerName()
{
    const QString candidates[] = {
        qEnvironmentVariable("XDG_RUNTIME_DIR"),
        ownTemporaryFolder(),
        QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation),
    };
    for (const QString& folder : candidates)
        if (isOwnFolder(folder)) return QDir(folder).filePath(QStringLiteral("ornivel-instance"));
    Diagnostics::log(QStringLiteral("SingleInstance.defaultServerName"),
                     QStringLiteral("no folder only this user can write to; this start runs on its own"));
    return {};
}

SingleInstance::SingleInstance(QString serverName, QObject* parent)
    : QObject(parent)
    , m_name(std::move(serverName))
{
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::handOff(const QList<QUrl>& links, int timeoutMs)
{
    if (m_name.isEmpty()) return false;
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(timeoutMs)) return false;
    if (!isThisUser(socket)) {
        // Links go only to this user's own app; whoever answers here is someone else.
        Diagnostics::log(QStringLiteral("SingleInstance.handOff"), QStringLiteral("%1 belongs to another user").arg(m_name));
        socket.abort();
        return false;
    }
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

SingleInstance::Claim SingleInstance::claim(const QList<QUrl>& links, int timeoutMs)
{
    if (isListening()) return Claim::taken;
    if (m_name.isEmpty()) return Claim::unclaimed;
    const ClaimLock lock(lockPath(m_name));
    if (handOff(links, timeoutMs)) return Claim::handedOff;
    return takeName() ? Claim::taken : Claim::unclaimed;
}

bool SingleInstance::listen()
{
    if (!isListening()) {
        if (m_name.isEmpty()) return false;
        const ClaimLock lock(lockPath(m_name));
        if (!takeName()) return false;
    }
    answer();
    return true;
}

bool SingleInstance::takeName()
{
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

void SingleInstance::answer()
{
    if (m_answering) return;
    m_answering = true;
    for (const QList<QUrl>& links : std::exchange(m_waiting, {})) emit linksReceived(links);
}

void SingleInstance::deliver(const QList<QUrl>& links)
{
    // Connections are taken and read at once, while the sender can still be checked; what they
    // sent before this run answers waits for it.
    if (m_answering) emit linksReceived(links);
    else m_waiting.append(links);
}

bool SingleInstance::isListening() const
{
    return m_server && m_server->isListening();
}

void SingleInstance::accept()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        if (m_open >= kMaximumConnections || !isThisUser(*socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++m_open;
        auto buffer = std::make_shared<QByteArray>();
        auto dropped = std::make_shared<bool>(false);
        auto read = [socket, buffer, dropped] {
            *buffer += socket->readAll();
            if (buffer->size() > kMaximumMessageBytes) {
                *dropped = true;
                socket->abort();
            }
        };
        // A start that neither finishes nor leaves would hold its place for good.
        QTimer::singleShot(m_idleTimeoutMs, socket, [socket, dropped] {
            *dropped = true;
            socket->abort();
        });
        connect(socket, &QLocalSocket::readyRead, socket, read);
        connect(socket, &QLocalSocket::disconnected, this, [this, socket, buffer, read, dropped] {
            --m_open;
            if (!*dropped) read(); // what came with the close
            socket->disconnect(this);
            socket->deleteLater();
            if (!*dropped) deliver(parseLinks(*buffer));
        });
    }
}

} // namespace ornivel

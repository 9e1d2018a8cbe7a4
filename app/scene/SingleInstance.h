#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

class QLocalServer;

namespace ornivel {

// One running app per user: a later start hands its links to the running one over a local socket
// that only this user can reach, and then exits. Both ends check that the other runs as this user,
// and the running app holds at most a few connections, each for a short time. Starts decide one at
// a time (a lock file beside the socket, there only while one decides), so of starts at once
// exactly one takes the name, even over a socket an ended app left behind.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // What a later start may send; anything longer is dropped whole.
    static constexpr qint64 kMaximumMessageBytes = 64 * 1024;
    // Later starts served at once; more are turned away until one ends.
    static constexpr int kMaximumConnections = 8;
    static constexpr int kDefaultIdleTimeoutMs = 5000;
    // How long a start waits for another one to decide before it decides without the lock.
    static constexpr int kClaimWaitMs = 10'000;

    enum class Claim {
        handedOff,  // the running app took the links: this start ends
        taken,      // this start is the app; later starts' links wait for answer()
        unclaimed,  // no name can be had: this start runs on its own
    };

    // A socket in a folder that only this user can write to: $XDG_RUNTIME_DIR when it is such a
    // folder, else "ornivel-<uid>" made for it in the temporary folder, else the user's cache
    // folder. Empty when none is safe; then every start runs on its own.
    static QString defaultServerName();

    explicit SingleInstance(QString serverName = defaultServerName(), QObject* parent = nullptr);
    ~SingleInstance() override;

    QString serverName() const { return m_name; }

    // Gives the links (possibly none) to an instance already listening under the name. False when
    // none answers: this start is the first.
    bool handOff(const QList<QUrl>& links, int timeoutMs = 2000);
    // Gives the links to the running app or, when none answers, takes the name for this run.
    Claim claim(const QList<QUrl>& links, int timeoutMs = 2000);
    // Hands on the links that later starts sent since the name was taken, and from then on.
    void answer();
    // Takes the name and answers later starts from now on; a socket left behind by an instance
    // that ended is replaced. False when the name cannot be taken.
    bool listen();
    bool isListening() const;
    // How long a connection may stay open before it is dropped unread.
    void setIdleTimeout(int milliseconds) { m_idleTimeoutMs = milliseconds; }

signals:
    // A later start's links, after it has sent them all.
    void linksReceived(const QList<QUrl>& links);

private:
    bool takeName();
    void accept();
    void deliver(const QList<QUrl>& links);

    QString m_name;
    QLocalServer* m_server = nullptr;
    bool m_answering = false;
    QList<QList<QUrl>> m_waiting; // what later starts sent before answer()
    int m_open = 0;
    int m_idleTimeoutMs = kDefaultIdleTimeoutMs;
};

} // namespace ornivel

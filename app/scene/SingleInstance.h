#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

class QLocalServer;

namespace ornivel {

// One running app per user: a later start hands its links to the running one over a local socket
// that only this user can reach, and then exits.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // What a later start may send; anything longer is dropped whole.
    static constexpr qint64 kMaximumMessageBytes = 64 * 1024;

    // A socket in the user's runtime folder.
    static QString defaultServerName();

    explicit SingleInstance(QString serverName = defaultServerName(), QObject* parent = nullptr);
    ~SingleInstance() override;

    QString serverName() const { return m_name; }

    // Gives the links (possibly none) to an instance already answering under the name. False when
    // none answers: this start is the first.
    bool handOff(const QList<QUrl>& links, int timeoutMs = 2000);
    // Answers later starts from now on; a socket left behind by an instance that ended is
    // replaced. False when the name cannot be taken.
    bool listen();
    bool isListening() const;

signals:
    // A later start's links, after it has sent them all.
    void linksReceived(const QList<QUrl>& links);

private:
    void accept();

    QString m_name;
    QLocalServer* m_server = nullptr;
};

} // namespace ornivel

#pragma once

#include <QList>
#include <QProcess>
#include <QString>

#include <functional>
#include <optional>

namespace ornivel::test {

// One event a screen reader hears over AT-SPI: "object:state-changed:selected", on or off, or
// "object:property-change:accessible-name" with the name it brings (data), from the object at
// path, read with its role and name.
struct HeardEvent {
    QString type;
    int detail = 0;
    QString path;
    QString role;
    QString name;
    QString data;

    QString describe() const;
};

// What a screen reader hears from a process over AT-SPI as it happens: a listener process of its
// own on the test's desktop (AccessibleDesktop), as a reader listens, from start() until it ends.
class AtSpiEventLog {
public:
    AtSpiEventLog() = default;
    ~AtSpiEventLog();
    AtSpiEventLog(const AtSpiEventLog&) = delete;
    AtSpiEventLog& operator=(const AtSpiEventLog&) = delete;

    // Listens to this process, or to another by its id; false with error() when it cannot.
    bool start(qint64 pid = 0);
    QString error() const { return m_error; }

    // What was heard so far.
    const QList<HeardEvent>& heard();
    // Waits, the event loop running, until an event the condition takes has been heard since
    // from; the first one, or nothing when none comes within the wait.
    std::optional<HeardEvent> waitFor(const std::function<bool(const HeardEvent&)>& wanted, qsizetype from = 0, int timeoutMs = 30'000);
    QString transcript(qsizetype from = 0);

private:
    void take();

    QProcess m_listener;
    QByteArray m_pending;
    QList<HeardEvent> m_heard;
    QString m_error;
};

} // namespace ornivel::test

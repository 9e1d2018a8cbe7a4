/*
 * Runs a Python listener as a child process and turns the JSON lines it prints into a growing list
 * of events. start() must succeed first: it consumes the "ready" line, so that everything after it
 * is event output. heard(), waitFor() and transcript() each drain the pipe through take() before
 * they look at the list, which is only appended to, so an index taken earlier stays valid as a
 * from.
 */
#include "tests/support/AtSpiEventLog.h"

#include "tests/support/EventLoop.h"

#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QStringList>

namespace ornivel::test {

namespace {

// The desktop's own Python, which has the AT-SPI bindings.
const QString kPython = QStringLiteral("/usr/bin/python3");

QString text(const nlohmann::json& value, const char* key)
{
    const auto found = value.find(key);
    return found != value.end() && found->is_string() ? QString::fromStdString(found->get<std::string>()) : QString();
}

} // namespace

QString HeardEvent::describe() const
{
    const QString said = QStringLiteral("%1 %2 [%3] \"%4\"").arg(type).arg(detail).arg(role, name);
    // The data is filled in apart from the rest, so a "%1" inside a name is left as it is.
    return data.isEmpty() ? said : said + QStringLiteral(" <- \"%1\"").arg(data);
}

AtSpiEventLog::~AtSpiEventLog()
{
    if (m_listener.state() == QProcess::NotRunning) return;
    m_listener.kill();
    m_listener.waitForFinished();
}

bool AtSpiEventLog::start(qint64 pid)
{
    m_listener.setProcessChannelMode(QProcess::SeparateChannels);
    m_listener.start(kPython, {QStringLiteral(ORNIVEL_ATSPI_LISTENER), QString::number(pid ? pid : QCoreApplication::applicationPid())});
    // The listener asks this process of itself as it registers: the event loop answers meanwhile.
    runUntil([&] { return m_listener.state() == QProcess::NotRunning || m_listener.canReadLine(); });
    if (m_listener.state() == QProcess::NotRunning || m_listener.readLine().trimmed() != "ready") {
        m_error = QStringLiteral("the listener did not start: %1").arg(QString::fromUtf8(m_listener.readAllStandardError()));
        return false;
    }
    return true;
}

void AtSpiEventLog::take()
{
    m_pending += m_listener.readAllStandardOutput();
    qsizetype end = 0;
    // Only whole lines are parsed; a tail without its newline stays in m_pending until a later
    // read completes it.
    while ((end = m_pending.indexOf('\n')) >= 0) {
        // With exceptions off, malformed JSON gives a discarded value, which the object check
        // below skips.
        const nlohmann::json item = nlohmann::json::parse(m_pending.left(end).toStdString(), nullptr, false);
        m_pending.remove(0, end + 1);
        if (!item.is_object()) continue;
        m_heard << HeardEvent{text(item, "type"), item.value("detail1", 0), text(item, "path"), text(item, "role"), text(item, "name"),
                              text(item, "data")};
    }
}

const QList<HeardEvent>& AtSpiEventLog::heard()
{
    take();
    return m_heard;
}

std::optional<HeardEvent> AtSpiEventLog::waitFor(const std::function<bool(const HeardEvent&)>& wanted, qsizetype from, int timeoutMs)
{
    std::optional<HeardEvent> found;
    runUntil([&] {
        take();
        // Each poll scans again from the same index, so events heard before the call count too.
        for (qsizetype i = from; i < m_heard.size() && !found; ++i)
            if (wanted(m_heard[i])) found = m_heard[i];
        // A listener that has ended brings nothing more, so the wait stops early, after its last
        // output was taken.
        return found.has_value() || m_listener.state() == QProcess::NotRunning;
    }, timeoutMs);
    return found;
}

QString AtSpiEventLog::transcript(qsizetype from)
{
    take();
    QStringList lines;
    for (const HeardEvent& event : m_heard.mid(from)) lines << event.describe();
    return lines.join(QLatin1Char('\n'));
}

} // namespace ornivel::test

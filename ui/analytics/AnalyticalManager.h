#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace ornivel {

class AnalyticsLogger;

// The analytics logger every screen reports through. Once-events are sent at most once per run
// (the list of sent names lives in memory only); touch-point events are sent every time.
// Main thread only.
class AnalyticalManager {
public:
    // Where the once-event line goes; standard output unless a test gives its own.
    using Console = std::function<void(const QString& line)>;

    // Sends to the shared AnalyticsLogger when logger is null (looked up at each send, so a
    // test's replacement is honoured).
    explicit AnalyticalManager(std::shared_ptr<AnalyticsLogger> logger = nullptr, Console console = {});
    virtual ~AnalyticalManager() = default;

    // Made on first use, never released.
    static AnalyticalManager& shared();

    // Sends the event without parameters unless this run already sent it through here; the
    // first send prints "logging custom event <name>".
    virtual void logEventOnce(const QString& name);

    // Sends the event with the single parameter "touch_Point", every time; prints nothing.
    void logEvent(const QString& name, const QString& touchPoint);

    const QStringList& sentEvents() const { return m_sentEvents; }

private:
    std::shared_ptr<AnalyticsLogger> logger() const;

    std::shared_ptr<AnalyticsLogger> m_logger;
    Console m_console;
    QStringList m_sentEvents;
};

} // namespace ornivel

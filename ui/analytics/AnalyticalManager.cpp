/*
 * Forwards events to an analytics logger along two paths, one that sends a name once per manager
 * object and one that sends every call with its touch point.
 */
#include "ui/analytics/AnalyticalManager.h"

#include "platform/sdk/AnalyticsLogger.h"

#include <QVariantMap>

#include <cstdio>

namespace ornivel {

AnalyticalManager::AnalyticalManager(std::shared_ptr<AnalyticsLogger> logger, Console console)
    : m_logger(std::move(logger))
    , m_console(std::move(console))
{
}

AnalyticalManager& AnalyticalManager::shared()
{
    // Deliberately leaked: screens may still log while statics are torn down.
    static auto* instance = new AnalyticalManager();
    return *instance;
}

std::shared_ptr<AnalyticsLogger> AnalyticalManager::logger() const
{
    // The shared logger is looked up on each call, not stored.
    return m_logger ? m_logger : AnalyticsLogger::shared();
}

void AnalyticalManager::logEventOnce(const QString& name)
{
    // Case counts: "Open" and "open" are two events.
    if (m_sentEvents.contains(name, Qt::CaseSensitive)) return;

    const QString line = QStringLiteral("logging custom event ") + name;
    if (m_console) {
        m_console(line);
    } else {
        std::printf("%s\n", line.toUtf8().constData());
        std::fflush(stdout);
    }
    logger()->logEvent(name);
    // Recorded last, so a name counts as sent only after the logger call returned.
    m_sentEvents.append(name);
}

void AnalyticalManager::logEvent(const QString& name, const QString& touchPoint)
{
    // Neither reads nor extends m_sentEvents, so it does not affect logEventOnce.
    logger()->logEvent(name, QVariantMap{{QStringLiteral("touch_Point"), touchPoint}});
}

} // namespace ornivel

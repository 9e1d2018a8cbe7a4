#pragma once

#include <QString>
#include <QVariantMap>

#include <atomic>
#include <memory>
#include <optional>

namespace ornivel {

// The analytics event logger of the platform family that also serves remote configuration
// and push messaging. Locally it records each event in the SDK log; nothing leaves the machine.
class AnalyticsLogger {
public:
    static std::shared_ptr<AnalyticsLogger> shared();
    static std::shared_ptr<AnalyticsLogger> setShared(std::shared_ptr<AnalyticsLogger> logger);

    // Brings up the platform family with its key (recorded as set or empty, never shown).
    void configure(const QString& apiKey);
    bool isConfigured() const { return m_configured; }

    // An event with no parameter dictionary, or with one. Values are texts, Booleans,
    // numbers, lists and maps.
    void logEvent(const QString& name, const std::optional<QVariantMap>& parameters = std::nullopt);

private:
    std::atomic<bool> m_configured = false;
};

} // namespace ornivel

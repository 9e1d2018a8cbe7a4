/*
 * Builds a configuration from an app token and an environment that pass its checks, and leaves the
 * other fields at their defaults.
 */
#include "platform/sdk/AttributionConfig.h"

#include <QRegularExpression>

namespace ornivel {

std::optional<AttributionConfig> AttributionConfig::make(const QString& appToken, const QString& environment)
{
    static const QRegularExpression token(QStringLiteral("^[a-z0-9]{12}$"));
    if (!token.match(appToken).hasMatch()) return std::nullopt;
    // The comparison is exact, so "Production" is refused.
    if (environment != u"production" && environment != u"sandbox") return std::nullopt;
    AttributionConfig config;
    config.appToken = appToken;
    config.environment = environment;
    return config;
}

} // namespace ornivel

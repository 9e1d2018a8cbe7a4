/*
 * Makes an analytics configuration from a key after checking its shape, so callers must handle an
 * empty result.
 */
#include "platform/sdk/UsageAnalyticsConfiguration.h"

#include <QRegularExpression>

namespace ornivel {

std::optional<UsageAnalyticsConfiguration> UsageAnalyticsConfiguration::make(const QString& apiKey)
{
    // Built once, on first use. Both letter cases pass; braces around the digits do not.
    static const QRegularExpression uuid(QStringLiteral(
        "^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$"));
    if (!uuid.match(apiKey).hasMatch()) return std::nullopt;
    return UsageAnalyticsConfiguration{apiKey};
}

} // namespace ornivel

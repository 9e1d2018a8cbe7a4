#pragma once

#include <QString>

#include <optional>

namespace ornivel {

// What the second usage-analytics service is activated with.
struct UsageAnalyticsConfiguration {
    QString apiKey;

    // A configuration for an access key in the form of a UUID (8-4-4-4-12 hexadecimal
    // digits with hyphens); nothing for any other text, as the service refuses it.
    static std::optional<UsageAnalyticsConfiguration> make(const QString& apiKey);

    bool operator==(const UsageAnalyticsConfiguration&) const = default;
};

} // namespace ornivel

#pragma once

#include <QString>

#include <optional>

namespace ornivel {

class AttributionDelegate;

// How the attribution service is told of the launch.
struct AttributionConfig {
    QString appToken;
    QString environment;
    int logLevel = 3;           // the service's own scale: 1 verbose ... 6 assert
    QString urlStrategy;        // empty: the service's default endpoints
    AttributionDelegate* delegate = nullptr; // not owned

    // The service accepts an app token of 12 lowercase letters and digits and the
    // environment "production" or "sandbox"; anything else gives nothing.
    static std::optional<AttributionConfig> make(const QString& appToken, const QString& environment);
};

} // namespace ornivel

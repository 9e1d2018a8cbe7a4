#pragma once

#include "platform/core/JsonValue.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace ornivel {

// One line of the SDK log.
struct SdkLogEntry {
    QString event;
    json::Value arguments = json::Value::object();
    QDateTime time;

    // The argument under key when it is a text / Boolean, else nothing.
    std::optional<QString> text(const char* key) const;
    std::optional<bool> flag(const char* key) const;
    bool has(const char* key) const;
};

} // namespace ornivel

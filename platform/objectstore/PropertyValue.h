#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>
#include <variant>

namespace ornivel {

// A list-valued property: texts in order, each of which may be absent.
using TextList = QList<std::optional<QString>>;

// The value of one property; std::monostate is "no value" (an absent optional).
using PropertyValue = std::variant<std::monostate, qint64, bool, QString, QDateTime, QUuid, TextList>;

} // namespace ornivel

#pragma once

#include "platform/core/Result.h"

#include <QByteArray>
#include <QVariant>

namespace ornivel {

// Reads an XML property list:
//
//   <plist version="1.0"><dict>
//     <key>name</key><string>text</string>
//     <key>count</key><integer>5</integer>
//   </dict></plist>
//
// Elements become QVariant values: string -> QString, integer -> qint64, real -> double,
// true/false -> bool, data (base64) -> QByteArray, date (ISO 8601) -> QDateTime (UTC),
// array -> QVariantList, dict -> QVariantMap. Anything else, a malformed number, a key without
// a value, a repeated key or text after the root fails the whole list with a message that
// names the line. External entities are never loaded.
class PropertyList {
public:
    static Result<QVariant> parse(const QByteArray& xml);
};

} // namespace ornivel

#pragma once

#include <QMap>
#include <QString>

#include <optional>

namespace ornivel {

// The numbered errors the generation service sends as JSON text ({"code": 1201, ...}): code
// text to an entry with the keys "title" and "message". Built once, never changed.
using ErrorCodeEntry = QMap<QString, QString>;
const QMap<QString, ErrorCodeEntry>& errorCodeTable();

// The entry's text for a code ("1201") and a key ("title" or "message"); none when either is
// not in the table.
std::optional<QString> errorCodeTableEntry(const QString& code, const QString& key);

// The "code" of a service's error text that is a JSON object with an integer code ("1201"); "0"
// for any other text.
QString serviceErrorCode(const QString& text);

// What a person reads of a service's error text: a JSON object gives the words it carries
// ("message", else "error_description", "detail", "error", or the first of "errors"), never its
// braces, and none when it carries no words; any other text is itself.
std::optional<QString> serviceErrorWords(const QString& text);

} // namespace ornivel

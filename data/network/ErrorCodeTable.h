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

} // namespace ornivel

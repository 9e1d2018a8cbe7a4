#pragma once

#include <QString>

namespace ornivel::json {

// Why a JSON value did not decode (or encode): where it went wrong and what was wrong there.
// The path names the failing value from the top, such as "tutorials[2].video"; it is empty
// when the top-level value itself is at fault.
struct Error {
    QString path;
    QString message;

    // "tutorials[2].video: expected a text, found an integer", or the message alone.
    QString toString() const;

    // The same error as seen from the object or list one level up.
    Error under(const QString& key) const;
    Error under(qsizetype index) const;

    bool operator==(const Error&) const = default;
};

} // namespace ornivel::json

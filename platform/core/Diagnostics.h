#pragma once

#include <QString>

#include <functional>

namespace ornivel {

// Console diagnostics in the one form the app uses: "From Func <name>: <message>".
// Tests install a sink to read the lines; by default they go to standard error.
class Diagnostics {
public:
    using Sink = std::function<void(const QString& line)>;

    static QString line(const QString& function, const QString& message);
    static void log(const QString& function, const QString& message);

    // Replaces the sink; an empty sink restores standard error. Returns the previous one.
    static Sink setSink(Sink sink);
};

} // namespace ornivel

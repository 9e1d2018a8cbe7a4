#pragma once

#include <QString>

namespace ornivel {

// Says on screen, in a message bar over the top screen of the key window, that a change the
// user made could not be saved (the database refused it, or cannot be opened or written).
// Installed once at launch.
class DatabaseWriteNotice {
public:
    static void install();
    static QString text();
    static constexpr double kDuration = 4;
};

} // namespace ornivel

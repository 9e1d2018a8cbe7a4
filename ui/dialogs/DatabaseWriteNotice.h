#pragma once

#include "data/storage/EarlierChangesNotMade.h"

#include <QString>

namespace ornivel {

class ViewController;

// Says on screen, in a message bar over the top screen of the key window, that a change the
// user made could not be saved (the database refused it, cannot be opened or written, or another
// program holds it and the disk cannot keep the change meanwhile). Installed once at launch.
// Changes of an earlier run that the start could not make are said the same way, once the shell
// shows its first screen.
class DatabaseWriteNotice {
public:
    static void install();
    static QString text();
    // How many changes of an earlier run could not be made; an unread journal's are not counted.
    static QString earlierRunText(const EarlierChangesNotMade& notMade);
    // What the start could not make, held until the shell's first screen shows.
    static void holdEarlierChangesNotMade(const EarlierChangesNotMade& notMade);
    // Says what is held over the screen, once; nothing when the start made all.
    static void sayEarlierChangesNotMade(ViewController& on);
    static constexpr double kDuration = 4;
};

} // namespace ornivel

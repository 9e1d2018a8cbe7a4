#pragma once

#include <QString>
#include <QtGlobal>

namespace ornivel {

// Keeps what the libraries below the program print about themselves off the console: the media
// back end's hardware-decoder probing and its check for a sound server (the decoding library's
// own log is quieted by the playback module as it loads). The program's own lines pass
// untouched, and QT_LOGGING_RULES can still turn the media categories back on.
class LibraryConsoleFilter {
public:
    // Call in main, after the application object exists and before the media back end loads.
    static void install();

    // Whether a message is one of those library lines.
    static bool isLibraryChatter(const char* category, const QString& message);
};

} // namespace ornivel

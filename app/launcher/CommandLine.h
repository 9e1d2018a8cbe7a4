#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace ornivel {

// What the command line asks for. Reading it needs an application object, not a display, so the
// launcher answers --help, --version and a wrong option before the program proper is loaded;
// the program reads it again for what it needs to start.
struct CommandLine {
    QString settingsPath;
    std::optional<double> quitAfter;
    QStringList arguments;
    QString platform; // Qt's -platform, when given

    // The name and version the answers give.
    static void describeApplication();

    // Reads the options; --help, --version and unknown options are answered here, and end the
    // process.
    static CommandLine read(const QStringList& arguments);
};

} // namespace ornivel

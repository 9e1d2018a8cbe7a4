#pragma once

#include "platform/settings/Settings.h"

#include <QString>
#include <QStringList>

namespace ornivel {

// What reading the settings file gave: the values that could be read, and every problem of the
// file, one line each ("the file is not valid JSON (line 3, column 17)", "supportEmail must be
// a text, found a truth value", "assetHost is required but empty"). A value of the wrong type is
// reported and left empty; the other keys keep their values. No line ever holds a value of the
// file, so that a token never reaches a log or a dialog through a broken file.
struct SettingsReport {
    // Files beyond this size are not read.
    static constexpr qint64 kLargestFile = 1024 * 1024;

    QString path;
    Settings settings;
    QStringList problems;

    static SettingsReport load(const QString& path);

    // Whether the services cannot be reached because of the settings: the file could not be read
    // or a required value is missing or malformed. A report of no file (the default) affects
    // nothing.
    bool servicesAffected() const;

    // Each problem as a console line that names the file.
    QStringList consoleLines() const;

    // The process-wide report of the file read at start; empty (no problems) until set. Main
    // thread only: the screens read it.
    static SettingsReport shared();
    static void setShared(SettingsReport report);
};

} // namespace ornivel

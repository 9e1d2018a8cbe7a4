#pragma once

#include <QString>
#include <QStringList>

namespace ornivel {

class OrnivelError;

// The texts of the dialog that blames the settings file rather than the network: its title, and a
// message that names the file and lists what is wrong with it, one line each, never a value of the
// file. The start shows it for a file that keeps the app from its services; a screen shows it when
// a service refuses what the file gave.
class SettingsProblemContent {
public:
    // Problems beyond these are counted, not listed; the console has them all.
    static constexpr int kProblemsListed = 8;

    static QString title();
    static QString message(const QString& path, const QStringList& problems);

    // The message for a setting a service refused (settingsRefused), naming the settings file read
    // at start and the key. Main thread only.
    static QString refusedMessage(const OrnivelError& error);

    // The message for an address of the settings file that could not be reached while the network
    // is up: the address (its secrets masked by the caller), its key, the file, and why.
    static QString unreachableMessage(const QString& maskedAddress, const QString& key, const QString& path,
                                      const QString& why);
    // The same for a service's address (serviceUnreachable), with the settings file read at start.
    // Main thread only.
    static QString unreachableMessage(const OrnivelError& error);
};

} // namespace ornivel

#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace ornivel {

// The font library reads the user's configuration files and font folders at the first font lookup,
// from wherever they point: a FIFO there holds the start for ever, a link to a device fills
// memory. Before the first lookup the user's files are looked at (regular, links followed, a
// configuration file within a bound); when one of them cannot serve, the library is told to leave
// everything of the user's home out (it reads the system's configuration and fonts alone), and
// the console says so in one line.
class FontConfigurationGuard {
public:
    static constexpr qint64 kLargestFile = 1 << 20;

    // Where the font library looks, from the environment.
    struct Places {
        QString home;
        QString configHome; // $XDG_CONFIG_HOME, else ~/.config
        QString dataHome;   // $XDG_DATA_HOME, else ~/.local/share
        QString chosenFile; // $FONTCONFIG_FILE, when set
        QString systemFolder = QStringLiteral("/etc/fonts");

        static Places fromEnvironment();
        // The user's configuration files and folders the library reads, in its order.
        QStringList userFiles() const;
        // The user's font folders the library scans.
        QStringList userFontFolders() const;
    };

    struct Unfit {
        QString path;
        QString why;
    };

    // The first of the user's files that cannot serve, or nothing.
    static std::optional<Unfit> firstUnfit(const Places& places);

    // Run once before the first font lookup: when a user's file cannot serve, turns the user's
    // files off for the font library and returns the line it printed.
    static std::optional<QString> guard();
};

} // namespace ornivel

/*
 * Finds the user's Pictures folder by reading the desktop's settings file through
 * BoundedFileReader and picking out one line, with a fixed folder under home when that gives
 * nothing.
 */
#include "platform/files/DesktopFolders.h"

#include "platform/files/BoundedFileReader.h"

#include <QByteArray>
#include <QDir>
#include <QList>

namespace ornivel {

namespace {

// The desktop writes a few lines; a file far past that is not its.
constexpr qint64 maxUserDirsBytes = 64 * 1024;

QString userDirsPath()
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative value is ignored like an empty one, since it would depend on the working
    // directory.
    if (config.isEmpty() || !QDir::isAbsolutePath(config)) config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/user-dirs.dirs");
}

} // namespace

QString DesktopFolders::fromUserDirs(const QByteArray& text, const QString& key, const QString& home)
{
    // The "=" is part of the match, so a longer key that begins the same does not fit, nor does a
    // line commented out with "#".
    const QByteArray name = "XDG_" + key.toLatin1() + "_DIR=";
    QString found;
    for (const QByteArray& raw : text.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (!line.startsWith(name)) continue;
        QByteArray value = line.mid(name.size()).trimmed();
        // A lone quote both starts and ends with one, hence the length check.
        if (value.size() < 2 || !value.startsWith('"') || !value.endsWith('"')) continue;
        value = value.mid(1, value.size() - 2);
        value.replace("\\\"", "\"").replace("\\\\", "\\");
        QString path = QString::fromUtf8(value);
        // With home "/home/me", "$HOME/Pics" loses its first 5 characters and becomes
        // "/home/me/Pics". "$HOMEX/Pics" fits neither form and is skipped, which leaves a value
        // found on an earlier line standing.
        if (path == QLatin1String("$HOME") || path.startsWith(QLatin1String("$HOME/"))) path = home + path.mid(5);
        else if (!path.startsWith(QLatin1Char('/'))) continue;
        found = QDir::cleanPath(path); // the last line that names it holds, as the desktop reads it
    }
    return found;
}

QString DesktopFolders::pictures()
{
    const QString home = QDir::homePath();
    if (const auto text = BoundedFileReader::read(userDirsPath(), maxUserDirsBytes)) {
        const QString named = fromUserDirs(text.value(), QStringLiteral("PICTURES"), home);
        if (!named.isEmpty()) return named;
    }
    return home + QStringLiteral("/Pictures");
}

} // namespace ornivel

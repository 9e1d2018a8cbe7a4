/*
 * Assembles the dialog's texts from translated sentences, the settings file's path and the reasons
 * given. The overloads taking an error pull their parts from it and from the shared settings
 * report, then hand over to the ones taking plain strings.
 */
#include "ui/dialogs/SettingsProblemContent.h"

#include "data/network/OrnivelError.h"
#include "platform/kit/base/Localizable.h"
#include "platform/settings/SettingsReport.h"

#include <QDir>

namespace ornivel {

namespace {

// A path has no spaces to wrap at; let it break after each separator instead.
QString wrappablePath(const QString& path)
{
    // Separators are made native first, so that the replacement below finds them all. The
    // character added after each is a zero-width space: invisible, but still part of the string,
    // so the result is for display and not for opening the file.
    QString shown = QDir::toNativeSeparators(path);
    shown.replace(QDir::separator(), QString(QDir::separator()) + QChar(0x200B));
    return shown;
}

} // namespace

QString SettingsProblemContent::title()
{
    return localized(QStringLiteral("Settings Problem"));
}

QString SettingsProblemContent::message(const QString& path, const QStringList& problems)
{
    QStringList lines;
    for (const QString& problem : problems.mid(0, kProblemsListed)) lines << QStringLiteral("\u2022 ") + problem;
    // With 10 problems, 8 are listed and this line says "and 2 more"; with exactly 8 it is left
    // out.
    if (problems.size() > kProblemsListed)
        lines << localized(QStringLiteral("and %1 more (listed in the console)")).arg(problems.size() - kProblemsListed);

    return localized(QStringLiteral("Ornivel cannot reach its services because of its settings file:"))
        + QStringLiteral("\n") + wrappablePath(path) + QStringLiteral("\n\n") + lines.join(u'\n') + QStringLiteral("\n\n")
        + localized(QStringLiteral("Correct the file and start Ornivel again."));
}

QString SettingsProblemContent::refusedMessage(const OrnivelError& error)
{
    return message(SettingsReport::shared().path, {error.errorDescription()});
}

QString SettingsProblemContent::unreachableMessage(const QString& maskedAddress, const QString& key, const QString& path,
                                                   const QString& why)
{
    // Both values go in with one arg call, which does not search inserted text for markers. In
    // chained calls, an address containing "%1F" would have its "%1" replaced by the key.
    return localized(QStringLiteral("Ornivel could not reach %1, the %2 of its settings file:")).arg(maskedAddress, key)
        + QStringLiteral("\n") + wrappablePath(path) + QStringLiteral("\n\n") + why + QStringLiteral("\n\n")
        + localized(QStringLiteral("Check your internet connection and the address in the file, and try again."));
}

QString SettingsProblemContent::unreachableMessage(const OrnivelError& error)
{
    return unreachableMessage(error.unreachableAddress(), error.unreachableSetting(), SettingsReport::shared().path,
                              error.unreachableReason());
}

} // namespace ornivel

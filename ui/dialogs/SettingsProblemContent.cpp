#include "ui/dialogs/SettingsProblemContent.h"

#include "data/network/OrnivelError.h"
#include "platform/kit/base/Localizable.h"
#include "platform/settings/SettingsReport.h"

#include <QDir>

namespace ornivel {

QString SettingsProblemContent::title()
{
    return localized(QStringLiteral("Settings Problem"));
}

QString SettingsProblemContent::message(const QString& path, const QStringList& problems)
{
    QStringList lines;
    for (const QString& problem : problems.mid(0, kProblemsListed)) lines << QStringLiteral("\u2022 ") + problem;
    if (problems.size() > kProblemsListed)
        lines << localized(QStringLiteral("and %1 more (listed in the console)")).arg(problems.size() - kProblemsListed);

    // A path has no spaces to wrap at; let it break after each separator instead.
    QString shownPath = QDir::toNativeSeparators(path);
    shownPath.replace(QDir::separator(), QString(QDir::separator()) + QChar(0x200B));

    return localized(QStringLiteral("Ornivel cannot reach its services because of its settings file:"))
        + QStringLiteral("\n") + shownPath + QStringLiteral("\n\n") + lines.join(u'\n') + QStringLiteral("\n\n")
        + localized(QStringLiteral("Correct the file and start Ornivel again."));
}

QString SettingsProblemContent::refusedMessage(const OrnivelError& error)
{
    return message(SettingsReport::shared().path, {error.errorDescription()});
}

} // namespace ornivel

#include "app/launch/SettingsProblemDialog.h"

#include "platform/kit/views/Label.h"
#include "platform/kit/base/Localizable.h"
#include "platform/settings/SettingsReport.h"
#include "ui/dialogs/DialogType.h"
#include "ui/dialogs/DialogViewController.h"
#include "ui/dialogs/ViewControllerPresentation.h"

#include <QCoreApplication>
#include <QDir>

namespace ornivel {

namespace {

std::function<void()>& quitHandler()
{
    static std::function<void()> handler;
    return handler;
}

} // namespace

bool SettingsProblemDialog::applies()
{
    return SettingsReport::shared().servicesAffected();
}

DialogContent SettingsProblemDialog::content(const SettingsReport& report)
{
    QStringList lines;
    for (const QString& problem : report.problems.mid(0, kProblemsListed)) lines << QStringLiteral("\u2022 ") + problem;
    if (report.problems.size() > kProblemsListed)
        lines << localized(QStringLiteral("and %1 more (listed in the console)")).arg(report.problems.size() - kProblemsListed);

    // A path has no spaces to wrap at; let it break after each separator instead.
    QString path = QDir::toNativeSeparators(report.path);
    path.replace(QDir::separator(), QString(QDir::separator()) + QChar(0x200B));

    DialogContent c;
    c.title = localized(QStringLiteral("Settings Problem"));
    c.message = localized(QStringLiteral("Ornivel cannot reach its services because of its settings file:"))
        + QStringLiteral("\n") + path + QStringLiteral("\n\n") + lines.join(u'\n')
        + QStringLiteral("\n\n") + localized(QStringLiteral("Correct the file and start Ornivel again."));
    c.primaryButtonText = localized(QStringLiteral("Quit"));
    c.secondaryButtonText = localized(QStringLiteral("Continue"));
    return c;
}

void SettingsProblemDialog::show(ViewController& presenter, const std::shared_ptr<DialogViewController>& dialog)
{
    if (!dialog || !isTopMostForPresenting(presenter)) return;
    setCurrentDialogType(DialogType::Custom);
    dialog->applyContent(content(SettingsReport::shared()), std::nullopt);
    // A list reads down its left edge. The settings do not change during a run, so this dialog
    // never becomes the network dialog again.
    dialog->bodyLabel()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    dialog->setModalTransitionStyle(ModalTransitionStyle::CrossDissolve);
    dialog->setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
    presenter.present(dialog, true);
}

void SettingsProblemDialog::quit()
{
    if (quitHandler()) quitHandler()();
    else QCoreApplication::quit();
}

void SettingsProblemDialog::setQuitHandler(std::function<void()> handler)
{
    quitHandler() = std::move(handler);
}

} // namespace ornivel

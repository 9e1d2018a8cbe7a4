/*
 * Decides from two sources, the settings report and the last remote-configuration fetch, whether
 * trouble at start is a settings matter, and builds and presents the dialog that says so. A fetch
 * failure is sorted by its code: a refusal makes applies() true and becomes a listed problem,
 * while a transport error only supplies the text of unreachableMessage(). No answer is kept here,
 * so the sources are read anew on every call.
 */
#include "app/launch/SettingsProblemDialog.h"

#include "data/network/CheckInternet.h"
#include "platform/kit/base/Localizable.h"
#include "platform/remoteconfig/RemoteConfig.h"
#include "platform/settings/SecretMask.h"
#include "platform/settings/SettingsReport.h"
#include "ui/dialogs/DialogType.h"
#include "ui/dialogs/DialogViewController.h"
#include "ui/dialogs/SettingsProblemContent.h"
#include "ui/dialogs/ViewControllerPresentation.h"

#include <QCoreApplication>
#include <QUrl>

namespace ornivel {

namespace {

// Held inside a function, so it exists from its first use on; an empty handler means the normal
// quit.
std::function<void()>& quitHandler()
{
    static std::function<void()> handler;
    return handler;
}

// Why the start's last fetch of the configuration failed, while the network is up: offline, an
// earlier fetch's failure is no news, and no fetch was made.
std::optional<PlatformError> fetchFailure()
{
    if (!CheckInternet::isOnline()) return std::nullopt;
    return RemoteConfig::shared()->lastFetchError();
}

bool refusedByConfiguration(const std::optional<PlatformError>& failure)
{
    return failure && failure->code == RemoteConfig::AccessRefused;
}

// The file's own problems come first: a refusal is listed, as a single line under its key, only
// when the report affects no services. The two conditions are those of applies().
QStringList problemsOfStart()
{
    const SettingsReport report = SettingsReport::shared();
    if (report.servicesAffected()) return report.problems;
    const auto failure = fetchFailure();
    if (!refusedByConfiguration(failure)) return {};
    return {QStringLiteral("remoteConfigURL: ") + failure->message};
}

} // namespace

bool SettingsProblemDialog::applies()
{
    return SettingsReport::shared().servicesAffected() || refusedByConfiguration(fetchFailure());
}

std::optional<QString> SettingsProblemDialog::unreachableMessage()
{
    const auto failure = fetchFailure();
    // A refusal gives no text here, since applies() already claims it for the settings dialog.
    if (!failure || failure->code != RemoteConfig::Transport) return std::nullopt;
    return SettingsProblemContent::unreachableMessage(maskSecretsInUrl(QUrl(RemoteConfig::shared()->fetchUrl())),
                                                      QStringLiteral("remoteConfigURL"), SettingsReport::shared().path,
                                                      failure->message);
}

DialogContent SettingsProblemDialog::content(const QString& path, const QStringList& problems)
{
    DialogContent c;
    c.title = SettingsProblemContent::title();
    c.message = SettingsProblemContent::message(path, problems);
    c.primaryButtonText = localized(QStringLiteral("Quit"));
    c.secondaryButtonText = localized(QStringLiteral("Continue"));
    return c;
}

void SettingsProblemDialog::show(ViewController& presenter, const std::shared_ptr<DialogViewController>& dialog)
{
    // Checked before anything changes, so a null dialog or a covered screen leaves the current
    // dialog type as it was.
    if (!dialog || !isTopMostForPresenting(presenter)) return;
    setCurrentDialogType(DialogType::Custom);
    dialog->applyContent(content(SettingsReport::shared().path, problemsOfStart()), std::nullopt);
    dialog->setModalTransitionStyle(ModalTransitionStyle::CrossDissolve);
    dialog->setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
    presenter.present(dialog, true);
}

void SettingsProblemDialog::quit()
{
    if (quitHandler()) quitHandler()();
    else QCoreApplication::quit();
}

// Setting an empty handler brings back the normal quit.
void SettingsProblemDialog::setQuitHandler(std::function<void()> handler)
{
    quitHandler() = std::move(handler);
}

} // namespace ornivel

/*
 * Checks an address, then starts the desktop's handler program for it without waiting. Failures
 * known at once come back as false from open; the handler's own failure arrives later through the
 * process signals, after open has returned true. A handler that fails or cannot start, like a
 * refusal by QDesktopServices, ends in reportUnopened, which logs and queues an alert.
 */
#include "platform/kit/services/DesktopLinkOpener.h"

#include "platform/core/Diagnostics.h"
#include "platform/kit/controllers/AlertController.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/services/Pasteboard.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/controllers/Window.h"

#include <QDesktopServices>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

namespace ornivel {

DesktopLinkOpener::DesktopLinkOpener(QString handler) : m_handler(std::move(handler)), m_explicitHandler(true) {}

bool DesktopLinkOpener::open(const QUrl& url)
{
    if (!canOpen(url)) {
        Diagnostics::log(QStringLiteral("open(_:)"), QStringLiteral("refused an address that is not http, https or mailto"));
        return false;
    }
    // It is enough that the variable exists: an empty value or 0 also stops the default opener.
    if (!m_explicitHandler && qEnvironmentVariableIsSet("ORNIVEL_TESTING")) {
        Diagnostics::log(QStringLiteral("open(_:)"), QStringLiteral("not opened during tests"));
        return false;
    }
    const QString handler = m_explicitHandler ? m_handler : QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    // An empty handler, whether given or not found, falls back to QDesktopServices, which answers
    // at once.
    if (handler.isEmpty()) {
        if (QDesktopServices::openUrl(url)) return true;
        reportUnopened(url);
        return false;
    }
    // The handler answers late: it exits with a failure when it finds no browser or mail program.
    auto* process = new QProcess;
    // The address is a single argument and no shell is involved, so characters such as & reach the
    // handler unchanged.
    process->setProgram(handler);
    process->setArguments({url.toString(QUrl::FullyEncoded)});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    // The process has no parent, so these two handlers must delete it. Both are connected before
    // start so that no early failure is missed.
    QObject::connect(process, &QProcess::finished, process, [process, url](int code, QProcess::ExitStatus status) {
        if (code != 0 || status != QProcess::NormalExit) reportUnopened(url);
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, url](QProcess::ProcessError error) {
        // After a failed start Qt does not emit finished, so the report and the deletion happen
        // here. A crash emits finished as well and is left to the handler above; acting on it here
        // would report it twice.
        if (error != QProcess::FailedToStart) return;
        reportUnopened(url);
        process->deleteLater();
    });
    process->start();
    return true;
}

void DesktopLinkOpener::reportUnopened(const QUrl& url)
{
    Diagnostics::log(QStringLiteral("open(_:)"), QStringLiteral("the desktop could not open the address"));
    const bool mail = url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0;
    const QString address = mail ? url.path() : url.toString();
    // Shown once the event that asked has returned, above whatever is on top then.
    QTimer::singleShot(0, [address, mail] {
        // The window is looked up when the timer fires. Without a key window no alert appears and
        // the log line is the only trace.
        Window* window = Window::keyWindow();
        ViewController* top = window ? window->topPresentedViewController() : nullptr;
        if (!top) return;
        const QString message = mail ? localized(QStringLiteral("No mail program on this computer could open a message to this address. Copy it to write from your own mail:"))
                                     : localized(QStringLiteral("No browser on this computer could open this address. Copy it to open it yourself:"));
        auto alert = std::make_shared<AlertController>(localized(QStringLiteral("The link could not open")),
                                                       message + QStringLiteral("\n\n") + address);
        alert->setObjectName(QStringLiteral("unopenedLinkAlert"));
        alert->addAction({localized(QStringLiteral("Copy Address")), AlertAction::Style::Default,
                          [address] { Pasteboard::shared()->setString(address); }});
        alert->addAction({localized(QStringLiteral("OK")), AlertAction::Style::Cancel, {}});
        top->present(alert, true);
    });
}

} // namespace ornivel

/*
 * Composes the text for a result that could not be kept and presents it over a screen. The wording
 * depends on the number of pictures and on whether the disk is full. The text is built at once,
 * while the check for an alert already up and the presentation wait for the main queue.
 */
#include "ui/dialogs/NotKeptAlert.h"

#include "data/storage/FileNotWritten.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/kit/controllers/AlertController.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/controllers/ViewController.h"

#include <QPointer>

namespace ornivel {

QString NotKeptAlert::title() { return localized(QStringLiteral("Picture Not Kept")); }

QString NotKeptAlert::message(const FileNotWritten& why, int pictures)
{
    if (pictures > 1) {
        // A batch's pictures live only while their screen is open; saving them needs room too.
        if (why.diskFull)
            return localized(QStringLiteral("These %1 pictures are shown, but they could not be kept: the disk that holds %2 is full. "
                                            "They stay only while this screen is open; free some space to save them."))
                .arg(pictures)
                .arg(why.folder);
        // Each arg call fills the lowest-numbered marker left. With 3 pictures the first template
        // becomes "These 3 pictures ... in %2: %3", leaving the later markers for told to fill;
        // the second has no place for a folder.
        return why.told(localized(QStringLiteral("These %1 pictures are shown, but they could not be kept in %2: %3. "
                                                 "They stay only while this screen is open."))
                            .arg(pictures),
                        localized(QStringLiteral("These %1 pictures are shown, but they could not be kept: %2. "
                                                 "They stay only while this screen is open."))
                            .arg(pictures));
    }
    if (why.diskFull)
        return localized(QStringLiteral("This picture is shown, but it could not be kept: the disk that holds %1 is full. "
                                        "Free some space to keep the next ones."))
            .arg(why.folder);
    return why.told(localized(QStringLiteral("This picture is shown, but it could not be kept in %1: %2.")),
                    localized(QStringLiteral("This picture is shown, but it could not be kept: %1.")));
}

void NotKeptAlert::show(ViewController& on, const FileNotWritten& why, int pictures)
{
    QPointer<ViewController> screen(&on);
    // The message is composed here, before the block is queued, so the caller's failure object
    // need not outlive this call. The screen may go away in the meantime, hence the weak pointer.
    MainQueue::async(&on, [screen, text = message(why, pictures)] {
        if (!screen) return;
        // Walks up the whole chain of presented controllers. Type and title must both match, so an
        // alert about something else does not suppress this one.
        for (ViewController* up = screen->presentedViewController(); up; up = up->presentedViewController())
            if (dynamic_cast<AlertController*>(up) && up->title() == title()) return;
        auto alert = std::make_shared<AlertController>(title(), text, AlertController::Style::Alert);
        alert->addAction({localized(QStringLiteral("OK")), AlertAction::Style::Default, {}});
        screen->present(alert, true);
    });
}

} // namespace ornivel

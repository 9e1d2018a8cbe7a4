/*
 * Turns refused database writes into short messages on screen. There are two ways in: install
 * registers a handler that reports each refusal over the current top screen, while the result of
 * an earlier run is held until sayEarlierChangesNotMade is given a screen. Both end in the local
 * show, which uses one shared bar, so a newer message replaces the one before it.
 */
#include "ui/dialogs/DatabaseWriteNotice.h"

#include "data/storage/PendingWrites.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/controllers/Window.h"
#include "ui/dialogs/ActiveMessageBar.h"

#include <utility>

namespace ornivel {

namespace {

// Holds the result between the start and the first screen; being a local static, it is created at
// first use.
EarlierChangesNotMade& heldAtStart()
{
    static EarlierChangesNotMade held;
    return held;
}

void show(ViewController& on, const QString& text)
{
    // One bar at a time, however many writes are refused together; never destroyed, so that
    // no bar outlives the application at exit.
    static ActiveMessageBar* const bar = new ActiveMessageBar;
    MessageBarViewController::Configuration configuration;
    configuration.title = text;
    configuration.image = ImageAssets::named(QStringLiteral("warningIcon"));
    bar->show(on, configuration, DatabaseWriteNotice::kDuration);
}

} // namespace

QString DatabaseWriteNotice::text()
{
    return localized(QStringLiteral("This change could not be saved to the database."));
}

QString DatabaseWriteNotice::earlierRunText(const EarlierChangesNotMade& notMade)
{
    // The wording depends on what is known. Unread journals with a count of 0 give a text without
    // a number, and with a count of 3 "at least 3"; with no unread journals, 1 takes the singular
    // and 5 the plural.
    if (notMade.unreadJournals > 0 && notMade.counted == 0)
        return localized(QStringLiteral("Changes made in an earlier run could not be saved to the database."));
    const QString text = notMade.unreadJournals > 0
                             ? localized(QStringLiteral("At least %1 changes made in an earlier run could not be saved to the database."))
                         : notMade.counted == 1 ? localized(QStringLiteral("%1 change made in an earlier run could not be saved to the database."))
                                                : localized(QStringLiteral("%1 changes made in an earlier run could not be saved to the database."));
    return text.arg(notMade.counted);
}

void DatabaseWriteNotice::holdEarlierChangesNotMade(const EarlierChangesNotMade& notMade)
{
    // Replaces what was held and does not add to it, so pass the complete result in one call.
    heldAtStart() = notMade;
}

void DatabaseWriteNotice::sayEarlierChangesNotMade(ViewController& on)
{
    // Emptied before anything is shown, so a second call finds nothing to say.
    const EarlierChangesNotMade notMade = std::exchange(heldAtStart(), {});
    if (notMade.any()) show(on, earlierRunText(notMade));
}

void DatabaseWriteNotice::install()
{
    // The handler ignores both arguments: the user sees the same general text whatever was
    // refused.
    PendingWrites::setRefusalHandler([](const QString&, const PlatformError&) {
        Window* window = Window::keyWindow();
        // The screen is looked up at each refusal, so the bar appears over whatever is on top
        // then. Without a key window or a top screen nothing is shown.
        ViewController* top = window ? window->topPresentedViewController() : nullptr;
        if (top) show(*top, text());
    });
}

} // namespace ornivel

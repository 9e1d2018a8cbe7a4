#include "ui/dialogs/DatabaseWriteNotice.h"

#include "data/storage/PendingWrites.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/controllers/Window.h"
#include "ui/dialogs/ActiveMessageBar.h"

namespace ornivel {

QString DatabaseWriteNotice::text()
{
    return localized(QStringLiteral("This change could not be saved to the database."));
}

void DatabaseWriteNotice::install()
{
    PendingWrites::setRefusalHandler([](const QString&, const PlatformError&) {
        Window* window = Window::keyWindow();
        ViewController* top = window ? window->topPresentedViewController() : nullptr;
        if (!top) return;
        // One bar at a time, however many writes are refused together; never destroyed, so that
        // no bar outlives the application at exit.
        static ActiveMessageBar* const bar = new ActiveMessageBar;
        MessageBarViewController::Configuration configuration;
        configuration.title = text();
        configuration.image = ImageAssets::named(QStringLiteral("warningIcon"));
        bar->show(*top, configuration, kDuration);
    });
}

} // namespace ornivel

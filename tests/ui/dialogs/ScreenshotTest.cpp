// Pictures of the shared dialog and the message bar in both appearances, for a person to look at.
#include "platform/kit/controllers/Window.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "tests/support/Screenshots.h"
#include "ui/dialogs/DialogViewController.h"
#include "ui/dialogs/MessageBarViewController.h"
#include "ui/dialogs/ViewControllerPresentation.h"

#include <gtest/gtest.h>

#include <QLabel>

using namespace ornivel;
using namespace ornivel::test;

namespace {

struct Look {
    UserInterfaceStyle style;
    const char* name;
};
// Both tests walk this table, and the name goes into the name a picture is kept under, so a light
// and a dark picture of the same view do not share one.
const Look looks[] = {{UserInterfaceStyle::Light, "light"}, {UserInterfaceStyle::Dark, "dark"}};

// A screen with some content, so that the dimming and the bar show against something.
std::shared_ptr<ViewController> contentScreen()
{
    auto screen = std::make_shared<ViewController>();
    auto* text = new QLabel(QStringLiteral("Result"), screen->view());
    text->setGeometry(24, 140, 200, 40);
    return screen;
}

} // namespace

TEST(Screenshots, SharedDialog)
{
    for (const Look& look : looks) {
        // A fresh scope for each look gives it its own window, and the style is set on that window
        // before the screen is shown in it.
        KitScope scope;
        scope.window().setOverrideUserInterfaceStyle(look.style);
        auto screen = contentScreen();
        scope.show(screen);
        auto dialog = std::make_shared<DialogViewController>();
        showDialog(*screen, dialog, DialogType::DiscardChanges);
        EXPECT_TRUE(Screenshots::keep(&scope.window(), QStringLiteral("dialog-discard-changes-%1").arg(look.name), "Discard changes?"));
        // The same dialog object is shown a second time below, so it has to be dismissed first.
        dialog->dismiss(false);
        // The Custom type takes its content from the JSON argument; with code 1201 the picture is
        // expected to go with the words "Processing Error".
        showDialog(*screen, dialog, DialogType::Custom, QStringLiteral(R"({"code":1201})"));
        EXPECT_TRUE(Screenshots::keep(&scope.window(), QStringLiteral("dialog-error-code-%1").arg(look.name), "Processing Error"));
    }
}

TEST(Screenshots, MessageBar)
{
    for (const Look& look : looks) {
        KitScope scope;
        scope.window().setOverrideUserInterfaceStyle(look.style);
        // QMargins runs left, top, right, bottom, so this keeps 47 free at the top and 34 at the
        // bottom, and the picture shows how the bar sits against such insets.
        scope.window().setSafeAreaInsets(QMargins(0, 47, 0, 34));
        auto screen = contentScreen();
        scope.show(screen);
        MessageBarViewController::Configuration c;
        // U+2028 is a line separator, which breaks the line inside a single string; the same title
        // then serves as the text handed to the screenshot check.
        c.title = QString::fromUtf16(u"Images started downloading in background.\u2028Please don\u2019t close the app, "
                                     u"the downloading may failed.");
        auto bar = MessageBarViewController::show(*screen, c, 1.6);
        EXPECT_TRUE(Screenshots::keep(&scope.window(), QStringLiteral("message-bar-%1").arg(look.name), *c.title));
        bar->remove();
    }
}

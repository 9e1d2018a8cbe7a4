// The result screen as a person sees it, in light and dark: pictures in a collection, the
// progress screen, a failure dialog and the discard question.
#include "tests/features/roads/text_to_image/result/TTIResultScreenFixture.h"
#include "tests/support/ReplyGate.h"
#include "tests/support/Screenshots.h"

#include "platform/kit/base/UserInterfaceStyle.h"

#include <QCoreApplication>
#include "ui/dialogs/DialogViewController.h"

using namespace ornivel;
using namespace ornivel::test;
using standin::Reply;

namespace {

// Runs the pending Qt events first, so that queued layout and paint work is done before the window
// is kept. A picture that can't be kept fails the test but, being an EXPECT, lets the remaining
// states run.
void shoot(KitScope& scope, const QString& name, UserInterfaceStyle style)
{
    QCoreApplication::processEvents();
    EXPECT_TRUE(Screenshots::keep(&scope.window(), Screenshots::styledName("tti_result_" + name, style), "Result"));
}

} // namespace

TEST_F(TTIResultScreenTest, ScreenshotsOfEachStateInLightAndDark)
{
    for (UserInterfaceStyle style : {UserInterfaceStyle::Light, UserInterfaceStyle::Dark}) {
        scope.window().setOverrideUserInterfaceStyle(style);
        // The gate holds the reply back, so the progress screen stays up while it is shot; opening
        // it lets the dropped reply through, which leads to the failure dialog.
        ReplyGate shot;
        server.enqueue(kGenerations, shot.held(Reply::dropped()));
        TTIResultViewController& result = push(job(QStringLiteral("a lighthouse at dusk, oil painting")));
        ASSERT_TRUE(runUntil([&] { return result.progressVC->presentingViewController() != nullptr; }));
        shoot(scope, QStringLiteral("progress"), style);
        shot.open();
        ASSERT_TRUE(runUntil([&] { return dialogOnTop() != nullptr; }, 20000));
        shoot(scope, QStringLiteral("failed_dialog"), style);
        // The failure dialog's primary button tries again, and this time a first picture arrives;
        // generating more then makes it two, the collection that is shot.
        ASSERT_TRUE(KitDriver::tap(dialogOnTop()->primaryBtn()));
        ASSERT_TRUE(waitForPictures(1));
        ASSERT_TRUE(KitDriver::tap(result.generateMoreButton()));
        ASSERT_TRUE(waitForPictures(2));
        shoot(scope, QStringLiteral("pictures"), style);
        result.didTapOnBackButton();
        ASSERT_TRUE(runUntil([&] { return dialogOnTop() != nullptr; }));
        shoot(scope, QStringLiteral("discard_dialog"), style);
        // The secondary button discards the pictures. The screen must have left the stack before
        // the dark pass pushes its own.
        ASSERT_TRUE(KitDriver::tap(dialogOnTop()->secondaryBtn()));
        ASSERT_TRUE(runUntil([&] { return !screenIsOnStack(); }));
    }
}

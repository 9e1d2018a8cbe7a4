// An address the desktop cannot open is not lost: the user is told, with the address to copy.
#include "tests/support/EventLoop.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "tests/support/RecordingPasteboard.h"
#include "tests/support/TempDir.h"

#include "platform/kit/controllers/AlertController.h"
#include "platform/kit/services/DesktopLinkOpener.h"
#include "platform/kit/base/ModalPresentationStyle.h"
#include "platform/kit/controllers/PresentationLayer.h"
#include "platform/kit/controllers/SheetDetent.h"
#include "platform/kit/controllers/SheetPresentationController.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/controllers/Window.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// A handler program that exits as xdg-open does when it finds no browser or mail program.
QString failingHandler(const TempDir& dir)
{
    const QString path = dir.path(QStringLiteral("xdg-open"));
    QFile script(path);
    // WriteOnly truncates, so calling this again for the same directory rewrites the script
    // instead of adding to it.
    script.open(QIODevice::WriteOnly);
    script.write("#!/bin/sh\nexit 3\n");
    // Closing flushes the text to disk, and it must come before the script is run: Linux refuses
    // to execute a file that is still open for writing.
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

AlertController* shownAlert(Window& window)
{
    // Null both when nothing is presented and when the top controller is something else, such as a
    // sheet. The tests can therefore use it to wait for the alert to come and to go.
    return qobject_cast<AlertController*>(window.topPresentedViewController());
}

} // namespace

TEST(UnopenedLink, TheUserIsToldWithTheAddressToCopy)
{
    KitScope scope;
    scope.show(std::make_shared<ViewController>());
    auto pasteboard = std::make_shared<RecordingPasteboard>();
    // The pasteboard is shared by the whole process, so the end of the test sets it back to null
    // for the tests that follow.
    Pasteboard::setShared(pasteboard);
    TempDir dir;

    struct Case {
        const char* url;
        const char* shown;
    };
    // A web address is shown whole, query included. A mail link is cut down to the bare address:
    // the scheme and the subject are dropped.
    const Case cases[] = {
        {"https://help.example.com/faq?a=1", "https://help.example.com/faq?a=1"},
        {"mailto:support@example.com?subject=Hi", "support@example.com"},
    };
    for (const Case& c : cases) {
        DesktopLinkOpener opener(failingHandler(dir));
        // True means only that the handler was started. Its exit status arrives later, which is
        // why the alert is awaited and not looked up at once.
        EXPECT_TRUE(opener.open(QUrl(QString::fromLatin1(c.url)))) << "handed to the handler";
        ASSERT_TRUE(runUntil([&] { return shownAlert(scope.window()) != nullptr; })) << c.url;
        AlertController* alert = shownAlert(scope.window());
        EXPECT_TRUE(alert->message().endsWith(QString::fromLatin1(c.shown))) << alert->message().toStdString();
        ASSERT_TRUE(KitDriver::tapAlertAction(&scope.window(), QStringLiteral("Copy Address")));
        // Waiting for the alert to go keeps the next round from taking the old alert for its own.
        EXPECT_TRUE(runUntil([&] { return shownAlert(scope.window()) == nullptr; }));
        EXPECT_EQ(pasteboard->string(), QString::fromLatin1(c.shown));
    }

    // A handler that is not there at all says so too.
    DesktopLinkOpener missing(dir.path(QStringLiteral("no-such-handler")));
    missing.open(QUrl(QStringLiteral("https://example.com/terms")));
    EXPECT_TRUE(runUntil([&] { return shownAlert(scope.window()) != nullptr; }));
    Pasteboard::setShared(nullptr);
}

TEST(UnopenedLink, TheSheetTheLinkCameFromKeepsTheWindowBehindItDimmed)
{
    KitScope scope(true);
    auto root = std::make_shared<ViewController>();
    scope.show(root);
    auto pasteboard = std::make_shared<RecordingPasteboard>();
    Pasteboard::setShared(pasteboard);
    TempDir dir;
    auto sheet = std::make_shared<ViewController>();
    sheet->setModalPresentationStyle(ModalPresentationStyle::PageSheet);
    sheet->sheetPresentationController()->setDetents({SheetDetent::medium()});
    root->present(sheet, true);
    // The sheet was presented with animation, so time is moved on before its dimming is measured;
    // a value taken midway would be no reference.
    scope.advance(1.0);
    // The sheet's view lies in its card and the card in the layer, hence two parents up. Another
    // nesting gives null and ends the test here.
    auto* layer = qobject_cast<PresentationLayer*>(sheet->view()->parentWidget()->parentWidget());
    ASSERT_TRUE(layer) << "the sheet's card lies on its presentation layer";
    const double dimmed = layer->dimmingAlpha();
    ASSERT_GT(dimmed, 0);
    const QPoint behind(20, 20); // above the sheet
    // The pixel is compared besides the layer's alpha, because something else drawn over the
    // window could change what is seen while the alpha stays the same.
    const QRgb before = KitDriver::screenshot(&scope.window()).pixel(behind);

    // Either way of closing the alert must leave the dimming alone. The second round also starts
    // from what the first left behind, so a small change per alert would show.
    for (const char* action : {"OK", "Copy Address"}) {
        DesktopLinkOpener opener(failingHandler(dir));
        opener.open(QUrl(QStringLiteral("https://legal.example.com/terms")));
        ASSERT_TRUE(runUntil([&] {
            // Each poll also advances the scope's time, as the handler exits in real time while
            // animations run on the scope's.
            scope.advance(0.1);
            return shownAlert(scope.window()) != nullptr;
        }));
        scope.advance(1.0);
        ASSERT_TRUE(KitDriver::tapAlertAction(&scope.window(), QString::fromLatin1(action)));
        scope.advance(1.0);
        ASSERT_TRUE(runUntil([&] { return shownAlert(scope.window()) == nullptr; }));
        // Only the alert may go; the sheet below it must still be presented.
        EXPECT_EQ(scope.window().topPresentedViewController(), sheet.get());
        EXPECT_DOUBLE_EQ(layer->dimmingAlpha(), dimmed) << action;
        EXPECT_EQ(KitDriver::screenshot(&scope.window()).pixel(behind), before) << action << ": as dim as before the alert";
    }
    Pasteboard::setShared(nullptr);
}

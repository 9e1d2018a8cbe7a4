// An address the desktop cannot open is not lost: the user is told, with the address to copy.
#include "tests/support/EventLoop.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "tests/support/RecordingPasteboard.h"
#include "tests/support/TempDir.h"

#include "platform/kit/AlertController.h"
#include "platform/kit/DesktopLinkOpener.h"
#include "platform/kit/Window.h"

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
    script.open(QIODevice::WriteOnly);
    script.write("#!/bin/sh\nexit 3\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

AlertController* shownAlert(Window& window)
{
    return qobject_cast<AlertController*>(window.topPresentedViewController());
}

} // namespace

TEST(UnopenedLink, TheUserIsToldWithTheAddressToCopy)
{
    KitScope scope;
    scope.show(std::make_shared<ViewController>());
    auto pasteboard = std::make_shared<RecordingPasteboard>();
    Pasteboard::setShared(pasteboard);
    TempDir dir;

    struct Case {
        const char* url;
        const char* shown;
    };
    const Case cases[] = {
        {"https://help.example.com/faq?a=1", "https://help.example.com/faq?a=1"},
        {"mailto:support@example.com?subject=Hi", "support@example.com"},
    };
    for (const Case& c : cases) {
        DesktopLinkOpener opener(failingHandler(dir));
        EXPECT_TRUE(opener.open(QUrl(QString::fromLatin1(c.url)))) << "handed to the handler";
        ASSERT_TRUE(runUntil([&] { return shownAlert(scope.window()) != nullptr; })) << c.url;
        AlertController* alert = shownAlert(scope.window());
        EXPECT_TRUE(alert->message().endsWith(QString::fromLatin1(c.shown))) << alert->message().toStdString();
        ASSERT_TRUE(KitDriver::tapAlertAction(&scope.window(), QStringLiteral("Copy Address")));
        EXPECT_TRUE(runUntil([&] { return shownAlert(scope.window()) == nullptr; }));
        EXPECT_EQ(pasteboard->string(), QString::fromLatin1(c.shown));
    }

    // A handler that is not there at all says so too.
    DesktopLinkOpener missing(dir.path(QStringLiteral("no-such-handler")));
    missing.open(QUrl(QStringLiteral("https://example.com/terms")));
    EXPECT_TRUE(runUntil([&] { return shownAlert(scope.window()) != nullptr; }));
    Pasteboard::setShared(nullptr);
}

#include "app/window/WindowPlacement.h"

#include "platform/defaults/DefaultsStore.h"
#include "platform/kit/controllers/Window.h"
#include "tests/support/EventLoop.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

namespace ornivel {
namespace {

TEST(WindowPlacement, TheWindowFitsTheScreenWithThePhoneShapeKept)
{
    const QSize minimum(240, 320);
    struct Case {
        QSize remembered;
        QSize available;
        QSize expected;
    };
    const Case cases[] = {
        {{}, {1920, 1040}, {390, 844}},     // room enough: the phone shape as it is
        {{}, {640, 512}, {390, 472}},       // 1280 x 1024 at scale 2: lower, kept as wide as the screens need
        {{500, 1000}, {1920, 880}, {420, 840}}, // a tall size the user gave it: scaled down, shape kept
        {{}, {300, 400}, {300, 360}},       // smaller than the narrowest width: the whole screen
        {{500, 600}, {1920, 1040}, {500, 600}},   // the size the user gave it
        {{2000, 2000}, {1280, 1024}, {984, 984}}, // a size from a larger screen, scaled into this one
    };
    for (const Case& c : cases) {
        const QSize size = WindowPlacement::sizeFor(c.remembered, c.available, minimum);
        EXPECT_EQ(size, c.expected) << c.available.width() << "x" << c.available.height();
        EXPECT_LE(size.height(), c.available.height());
        EXPECT_LE(size.width(), c.available.width());
    }
}

TEST(WindowPlacement, OpensWithinTheScreenAndKeepsTheSizeTheUserGaveItAcrossStarts)
{
    test::TempDir dir;
    const QString path = dir.path(QStringLiteral("window.json"));
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_LT(available.height(), Window::kDefaultSize.height()) << "the test screen is meant to be smaller than the phone shape";

    {
        Window window;
        WindowPlacement placement(window, std::make_shared<DefaultsStore>(path));
        placement.restore();
        EXPECT_LE(window.height(), available.height());
        EXPECT_GE(window.width(), std::min(available.width(), WindowPlacement::kNarrowestWidth));
        window.show();
        window.resize(420, 600); // the user drags the frame
        ASSERT_TRUE(test::runUntil([&] { return DefaultsStore(path).integerValue(QStringLiteral("windowWidth")) == 420; }));
    }

    Window next;
    WindowPlacement placement(next, std::make_shared<DefaultsStore>(path));
    placement.restore();
    EXPECT_EQ(next.size(), QSize(420, 600));
}

} // namespace
} // namespace ornivel

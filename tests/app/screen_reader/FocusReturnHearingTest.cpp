// What a screen reader hears as the keys come back to a control after a sheet closes: the
// control alone. A window or a container that holds the focus on the way is heard as a focus of
// its own, and a reader reads it and everything down to the control again.
#include "features/blocks/results/BulkSaveActionViewController.h"
#include "features/roads/text_to_image/result/TTIResultViewController.h"
#include "platform/kit/base/Animation.h"
#include "platform/kit/controllers/Window.h"
#include "platform/kit/views/Button.h"
#include "tests/app/roads/RoadFixture.h"
#include "tests/app/screen_reader/HeardMark.h"
#include "tests/support/AtSpiEventLog.h"
#include "tests/support/KitDriver.h"
#include "tests/support/ScreenReaderTree.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Presses keys in the app's window and compares the focus events heard over AT-SPI with the widget
// that Qt says has the focus. Each check keeps one order: heardSoFar() drains what was sent
// earlier, the length of the log is kept as from, the key is pressed, settle() gives late events
// time, and heardSoFar() runs again before focusesSince(from) is read. Without the first drain an
// old event could land after from and be counted; without the second, a new one could still be on
// its way.
class FocusReturnHearing : public RoadFixture {
protected:
    // The condition looks at nothing in the app: turns is counted up before the compare, so it
    // holds on the 31st poll. The result of waitFor is dropped, so running out of time here is no
    // failure.
    void settle()
    {
        int turns = 0;
        waitFor([&] { return ++turns > 30; });
    }

    // A fatal failure in waitInside() returns from that function alone, so callers wrap this in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    void heardSoFar() { mark.waitInside(&window()); }

    // The focuses heard landing since from.
    QStringList focusesSince(qsizetype from)
    {
        QStringList focuses;
        // The same event type is sent when a control loses the focus, with detail 0; only the
        // gain, detail 1, is a landing.
        for (const HeardEvent& e : events.heard().mid(from))
            if (e.type == QLatin1String("object:state-changed:focused") && e.detail == 1) focuses << e.describe();
        return focuses;
    }

    AtSpiEventLog events;
    // Holds a reference to events, so it has to stay declared after it.
    HeardMark mark{events};
};

// Closed by its own button (a message bar then tells of the save) and by Escape.
TEST_F(FocusReturnHearing, TheKeysComeBackToSaveFromTheBulkSaveSheetWithNothingHeardOnTheWay)
{
    ASSERT_NO_FATAL_FAILURE(startAsReturningUser());
    window().activateWindow();
    QApplication::setActiveWindow(&window());
    TTIResultViewController* result = generateFromHome(QStringLiteral("a lighthouse in a winter storm"));
    ASSERT_TRUE(result) << screens().toStdString();
    // Turned on before the sheet first opens, so that it comes and goes as it does for a user,
    // with the focus moving in the meantime.
    Animation::setEnabled(true);
    settle();
    QWidget* save = KitDriver::findWidget(&window(), QStringLiteral("downloadItem"));
    ASSERT_TRUE(save);
    // Save has the focus before the sheet opens, which makes it the control that the focus has to
    // return to.
    save->setFocus(Qt::TabFocusReason);
    BulkSaveActionViewController* sheet = openBulkSave();
    ASSERT_TRUE(sheet) << screens().toStdString();
    settle();
    // Qt sends accessibility events only while accessibility is active, so without this check a
    // silent log would look like a fault in the focus.
    ASSERT_TRUE(QAccessible::isActive());
    ASSERT_TRUE(ScreenReaderTree::read(&window()).isValid());
    ASSERT_TRUE(events.start()) << events.error().toStdString();
    // The whole list is compared with this one entry, so a focus on a window or container fails
    // the test, and so does a second landing on Save.
    const QStringList onSave{QStringLiteral("object:state-changed:focused 1 [push button] \"Save\"")};

    {
        SCOPED_TRACE("Return on the sheet's Save selected image");
        // Focused before the mark, so that the event of this move falls before from and is not
        // counted.
        sheet->downloadImageButton()->setFocus(Qt::TabFocusReason);
        ASSERT_NO_FATAL_FAILURE(heardSoFar());
        const qsizetype from = events.heard().size();
        ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Return));
        // The bar has to be seen first: the wait for it to be gone would otherwise pass at once,
        // before it had come.
        ASSERT_TRUE(waitFor([&] { return KitDriver::findWidget(&window(), QStringLiteral("messageBarView")) != nullptr; }));
        ASSERT_TRUE(waitFor([&] { return !KitDriver::findWidget(&window(), QStringLiteral("messageBarView")); }));
        settle();
        EXPECT_EQ(QApplication::focusWidget(), save);
        ASSERT_NO_FATAL_FAILURE(heardSoFar());
        EXPECT_EQ(focusesSince(from), onSave);
    }
    {
        SCOPED_TRACE("Escape on the sheet");
        // The sheet was closed above; a long press on Save opens it again for the second way out.
        ASSERT_TRUE(KitDriver::longPress(save, QRectF(save->rect()).center(), 1.0, scope->clock()));
        ASSERT_TRUE(waitForScreen<BulkSaveActionViewController>()) << screens().toStdString();
        settle();
        ASSERT_NO_FATAL_FAILURE(heardSoFar());
        const qsizetype from = events.heard().size();
        ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Escape));
        ASSERT_TRUE(waitFor([&] { return topMost() == result; })) << screens().toStdString();
        settle();
        EXPECT_EQ(QApplication::focusWidget(), save);
        ASSERT_NO_FATAL_FAILURE(heardSoFar());
        EXPECT_EQ(focusesSince(from), onSave);
    }
}

// Tab and Backtab from one control of the result screen to the next, and back.
TEST_F(FocusReturnHearing, TabFromControlToControlIsHeardOnTheNextAlone)
{
    ASSERT_NO_FATAL_FAILURE(startAsReturningUser());
    window().activateWindow();
    QApplication::setActiveWindow(&window());
    ASSERT_TRUE(generateFromHome(QStringLiteral("a lighthouse in a winter storm"))) << screens().toStdString();
    settle();
    QWidget* save = KitDriver::findWidget(&window(), QStringLiteral("downloadItem"));
    ASSERT_TRUE(save);
    save->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QAccessible::isActive());
    ASSERT_TRUE(ScreenReaderTree::read(&window()).isValid());
    ASSERT_TRUE(events.start()) << events.error().toStdString();
    // Backtab starts from the control that Tab reached, so the two keys go one step away and one
    // step back.
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        SCOPED_TRACE(key == Qt::Key_Tab ? "Tab" : "Backtab");
        ASSERT_NO_FATAL_FAILURE(heardSoFar());
        const qsizetype from = events.heard().size();
        QWidget* before = QApplication::focusWidget();
        ASSERT_TRUE(KitDriver::pressKey(&window(), key));
        settle();
        QWidget* now = QApplication::focusWidget();
        ASSERT_TRUE(now && now != before && now != &window());
        ASSERT_NO_FATAL_FAILURE(heardSoFar());
        const QStringList focuses = focusesSince(from);
        // Fatal, because first() below needs an entry.
        ASSERT_EQ(focuses.size(), 1) << focuses.join(QStringLiteral("\n")).toStdString();
        // One event alone could still be the window's own, whose role reads as frame.
        EXPECT_FALSE(focuses.first().contains(QLatin1String("[frame]"))) << focuses.first().toStdString();
    }
}

} // namespace

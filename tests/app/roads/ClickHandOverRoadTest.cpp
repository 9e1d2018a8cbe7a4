// A control that its own press hides hands the keys on to the control after it, by a click as by
// Return, so that the next Tab goes on from where it stood.
#include "features/blocks/prompt/PromptCustomTextView.h"
#include "features/roads/remix/input/IRSingleViewController.h"
#include "features/roads/remix/input/ImageRemixBaseViewController.h"
#include "tests/app/roads/KeyboardRoadFixture.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTest>

using namespace ornivel;
using namespace ornivel::test;

namespace {

enum class ClearPress { Click, Return, Press };

struct ClearCase {
    const char* name;
    bool remix; // else the home
    ClearPress press;
    const char* after; // the control after Clear once the box is empty
};

void PrintTo(const ClearCase& c, std::ostream* os) { *os << c.name; }

class ClickHandOverRoad : public KeyboardRoad, public ::testing::WithParamInterface<ClearCase> {};

// The prompt box of the home and of the remix tool: "a fox" typed, then Clear pressed. However it
// was pressed, the keys go to the control after it ("Random" on the home, "Prompt History" in the
// remix tool), and the next Tab goes on from there.
TEST_P(ClickHandOverRoad, AClearedPromptBoxHandsTheKeysToTheControlAfterItsClear)
{
    QWidget* screen = input->view();
    if (GetParam().remix) {
        ASSERT_TRUE(openTool(4));
        auto* remix = waitForScreen<ImageRemixBaseViewController>();
        ASSERT_TRUE(remix && remix->remixInput()) << screens().toStdString();
        screen = remix->remixInput()->view();
    }
    PromptCustomTextView* box = nullptr;
    for (auto* candidate : screen->findChildren<PromptCustomTextView*>())
        if (candidate->isVisible()) box = candidate;
    ASSERT_TRUE(box);
    ASSERT_TRUE(KitDriver::tap(box, QStringLiteral("promptTextView"))) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(KitDriver::typeText(box, QStringLiteral("promptTextView"), QStringLiteral("a fox")));
    QWidget* clear = KitDriver::findWidget(box, QStringLiteral("cleaBtn"));
    ASSERT_TRUE(clear && waitFor([&] { return KitDriver::isTappable(clear); })) << KitDriver::failureReason().toStdString();

    switch (GetParam().press) {
    case ClearPress::Click:
        // Through the window system's window, as a real click comes: it sees the click first.
        ASSERT_TRUE(KitDriver::isTappable(clear));
        QTest::mouseClick(window().windowHandle(), Qt::LeftButton, Qt::NoModifier, clear->mapTo(&window(), clear->rect().center()));
        break;
    case ClearPress::Return:
        ASSERT_TRUE(tabTo(clear)) << nameOf(focused()).toStdString();
        ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Return));
        break;
    case ClearPress::Press: {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(clear);
        ASSERT_TRUE(iface && iface->actionInterface());
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        break;
    }
    }
    ASSERT_TRUE(waitFor([&] { return box->text().isEmpty() && !clear->isVisible(); }));
    QWidget* history = KitDriver::findWidget(box, QString::fromLatin1(GetParam().after));
    ASSERT_TRUE(history);
    EXPECT_TRUE(waitFor([&] { return focused() == history; }, 2000))
        << "the keys are on " << nameOf(focused()).toStdString() << ", not on " << GetParam().after;
    const QList<QWidget*> order = KeyboardFocus::tabOrder(window().keyboardScope());
    const qsizetype at = order.indexOf(history);
    ASSERT_TRUE(at >= 0 && at + 1 < order.size());
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Tab));
    EXPECT_EQ(focused(), order.at(at + 1)) << "Tab goes on from there, not from the top: " << nameOf(focused()).toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryPress, ClickHandOverRoad,
                         ::testing::Values(ClearCase{"RemixByClick", true, ClearPress::Click, "historyIcon"},
                                           ClearCase{"RemixByReturn", true, ClearPress::Return, "historyIcon"},
                                           ClearCase{"RemixByPress", true, ClearPress::Press, "historyIcon"},
                                           ClearCase{"HomeByClick", false, ClearPress::Click, "randomBtn"},
                                           ClearCase{"HomeByReturn", false, ClearPress::Return, "randomBtn"},
                                           ClearCase{"HomeByPress", false, ClearPress::Press, "randomBtn"}),
                         [](const ::testing::TestParamInfo<ClearCase>& info) { return std::string(info.param.name); });

} // namespace

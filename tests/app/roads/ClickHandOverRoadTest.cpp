// A control that its own press hides hands the keys on to the control after it, by a click as by
// Return, so that the next Tab goes on from where it stood.
#include "features/blocks/prompt/PromptCustomTextView.h"
#include "features/roads/remix/input/IRSingleViewController.h"
#include "features/roads/remix/input/ImageRemixBaseViewController.h"
#include "tests/app/roads/KeyboardRoadFixture.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>

using namespace ornivel;
using namespace ornivel::test;

namespace {

enum class ClearPress { Click, Return, Press };

struct ClearCase {
    const char* name;
    ClearPress press;
};

void PrintTo(const ClearCase& c, std::ostream* os) { *os << c.name; }

class ClickHandOverRoad : public KeyboardRoad, public ::testing::WithParamInterface<ClearCase> {};

// The remix prompt box: "a fox" typed, then Clear pressed. However it was pressed, the keys go
// to the control after it, "Prompt History", and the next Tab goes on from there.
TEST_P(ClickHandOverRoad, AClearedPromptBoxHandsTheKeysToTheControlAfterItsClear)
{
    ASSERT_TRUE(openTool(4));
    auto* remix = waitForScreen<ImageRemixBaseViewController>();
    IRSingleViewController* input = remix ? remix->remixInput() : nullptr;
    ASSERT_TRUE(input) << screens().toStdString();
    PromptCustomTextView* box = nullptr;
    for (auto* candidate : input->view()->findChildren<PromptCustomTextView*>())
        if (candidate->isVisible()) box = candidate;
    ASSERT_TRUE(box);
    ASSERT_TRUE(KitDriver::tap(box, QStringLiteral("promptTextView"))) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(KitDriver::typeText(box, QStringLiteral("promptTextView"), QStringLiteral("a fox")));
    QWidget* clear = KitDriver::findWidget(box, QStringLiteral("cleaBtn"));
    ASSERT_TRUE(clear && waitFor([&] { return KitDriver::isTappable(clear); })) << KitDriver::failureReason().toStdString();

    switch (GetParam().press) {
    case ClearPress::Click: ASSERT_TRUE(KitDriver::tap(clear)); break;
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
    QWidget* history = KitDriver::findWidget(box, QStringLiteral("historyIcon"));
    ASSERT_TRUE(history);
    EXPECT_TRUE(waitFor([&] { return focused() == history; }, 2000))
        << "the keys are on " << nameOf(focused()).toStdString() << ", not on Prompt History";
    const QList<QWidget*> order = KeyboardFocus::tabOrder(window().keyboardScope());
    const qsizetype at = order.indexOf(history);
    ASSERT_TRUE(at >= 0 && at + 1 < order.size());
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Tab));
    EXPECT_EQ(focused(), order.at(at + 1)) << "Tab goes on from Prompt History, not from the top: " << nameOf(focused()).toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryPress, ClickHandOverRoad,
                         ::testing::Values(ClearCase{"Click", ClearPress::Click}, ClearCase{"Return", ClearPress::Return},
                                           ClearCase{"Press", ClearPress::Press}),
                         [](const ::testing::TestParamInfo<ClearCase>& info) { return std::string(info.param.name); });

} // namespace

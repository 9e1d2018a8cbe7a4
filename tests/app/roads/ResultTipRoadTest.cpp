// The one-time tips of a result's actions, pressed as a person or a screen reader presses: the
// first press of Generate More or Variate shows its tip and sends nothing; a press of the action
// under its tip closes the tip and acts, however soon it comes.
#include "features/roads/text_to_image/result/TTIResultViewController.h"
#include "platform/kit/views/Button.h"
#include "tests/app/roads/KeyboardRoadFixture.h"
#include "tests/support/EventLoop.h"
#include "ui/home/HomeViewModel.h"
#include "ui/tips/HighlightTextualOverlay.h"
#include "ui/tips/TextualOnboardingManager.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTest>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Click taps the widget itself, Return and Space go to the window as keys and so to whatever has
// the focus, and Press goes through the accessibility interface, as a screen reader does.
enum class TipPress { Click, Return, Space, Press };

// One row ties a tip's feature id to the button and the request path that belong with it; a row
// that mixed the two actions would wait for a request its button does not send.
struct TipPressCase {
    const char* name;
    const char* featureId;
    const char* button;
    const char* path; // the request the action sends
    TipPress way;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const TipPressCase& c, std::ostream* os) { *os << c.name; }

class ResultTipRoad : public KeyboardRoad, public ::testing::WithParamInterface<TipPressCase> {
protected:
    // Compares whole paths, so a request to /v1/ornivel/ios/generations/variations does not count
    // for /v1/ornivel/ios/generations. The count runs over all the server's records, which is why
    // the test compares it with an earlier count and not with zero.
    int sent(const QString& path)
    {
        int count = 0;
        for (const auto& record : server.records()) count += record.path == path ? 1 : 0;
        return count;
    }

    // Asks for a visible overlay, as a closed one may stay a child of the window until it is
    // deleted; null means that no tip is on show.
    HighlightTextualOverlay* tip()
    {
        for (auto* overlay : window().findChildren<HighlightTextualOverlay*>())
            if (overlay->isVisible()) return overlay;
        return nullptr;
    }

    // The two keys ignore the control and act on the focused widget, so the caller must have
    // brought the focus to it first.
    bool press(QWidget* control, TipPress way)
    {
        switch (way) {
        case TipPress::Click: return KitDriver::tap(control);
        case TipPress::Return: return KitDriver::pressKey(&window(), Qt::Key_Return);
        case TipPress::Space: return KitDriver::pressKey(&window(), Qt::Key_Space);
        case TipPress::Press: {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
            QAccessibleActionInterface* actions = iface ? iface->actionInterface() : nullptr;
            // doAction reports nothing back, so the offer of a press action is checked first; true
            // then means that the action was asked for, not that it had an effect.
            if (!actions || !actions->actionNames().contains(QAccessibleActionInterface::pressAction())) return false;
            actions->doAction(QAccessibleActionInterface::pressAction());
            return true;
        }
        }
        return false;
    }
};

TEST_P(ResultTipRoad, TheFirstPressShowsTheTipAndTheSecondClosesItAndActs)
{
    const TipPressCase& c = GetParam();
    TTIResultViewController* result = generateFromHome(QStringLiteral("a lighthouse in a winter storm"));
    ASSERT_TRUE(result) << screens().toStdString();
    ASSERT_TRUE(TextualOnboardingManager::isTipOffered(QString::fromLatin1(c.featureId), HomeViewModel::shared()))
        << "the first press of this home's result offers its tip";
    auto* action = KitDriver::find<Button>(result->view(), QString::fromLatin1(c.button));
    ASSERT_TRUE(action && KitDriver::isTappable(action)) << KitDriver::failureReason().toStdString();
    // The keys need the focus beforehand. Click and Press go without it, and the focus check
    // further down shows that the action has the focus by the time the tip is up.
    if (c.way == TipPress::Return || c.way == TipPress::Space) ASSERT_TRUE(tabTo(action)) << nameOf(focused()).toStdString();
    const QString path = QString::fromLatin1(c.path);
    // Taken once the result is up, so requests made on the way here are already in the number.
    const int before = sent(path);

    ASSERT_TRUE(press(action, c.way)) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(waitFor([&] { return tip() != nullptr; })) << screens().toStdString();
    EXPECT_EQ(sent(path), before) << "the press that brought the tip sends nothing";
    EXPECT_EQ(tip()->target(), action);
    EXPECT_TRUE(KitDriver::isTappable(action)) << "the cut-out shows it: " << KitDriver::failureReason().toStdString();
    EXPECT_EQ(focused(), action) << "the keys are on the action: " << nameOf(focused()).toStdString();

    // At once, before the tip could be read: the user means the action.
    ASSERT_TRUE(press(action, c.way)) << KitDriver::failureReason().toStdString();
    EXPECT_TRUE(waitFor([&] { return sent(path) == before + 1; })) << "the press under the tip acts: " << sent(path) - before;
    EXPECT_TRUE(waitFor([&] { return tip() == nullptr; })) << "and closes the tip";
    // The wait for the request ends at the first moment the count is right, so a second one could
    // still be on its way; the loop runs until idle before the count is read again.
    runUntilIdle();
    EXPECT_EQ(sent(path), before + 1) << "once";
}

// Two actions times four ways of pressing make eight cases. The function at the end names each
// after its first field, which must be unique and hold just letters, digits or underscores for
// GoogleTest to accept it.
INSTANTIATE_TEST_SUITE_P(
    PressesOfEveryKind, ResultTipRoad,
    ::testing::Values(
        TipPressCase{"GenerateMoreByClick", "GenerateMore", "generateMoreButton", "/v1/ornivel/ios/generations", TipPress::Click},
        TipPressCase{"GenerateMoreByReturn", "GenerateMore", "generateMoreButton", "/v1/ornivel/ios/generations", TipPress::Return},
        TipPressCase{"GenerateMoreBySpace", "GenerateMore", "generateMoreButton", "/v1/ornivel/ios/generations", TipPress::Space},
        TipPressCase{"GenerateMoreByPress", "GenerateMore", "generateMoreButton", "/v1/ornivel/ios/generations", TipPress::Press},
        TipPressCase{"VariateByClick", "Variate", "variateBtn", "/v1/ornivel/ios/generations/variations", TipPress::Click},
        TipPressCase{"VariateByReturn", "Variate", "variateBtn", "/v1/ornivel/ios/generations/variations", TipPress::Return},
        TipPressCase{"VariateBySpace", "Variate", "variateBtn", "/v1/ornivel/ios/generations/variations", TipPress::Space},
        TipPressCase{"VariateByPress", "Variate", "variateBtn", "/v1/ornivel/ios/generations/variations", TipPress::Press}),
    [](const ::testing::TestParamInfo<TipPressCase>& info) { return std::string(info.param.name); });

} // namespace

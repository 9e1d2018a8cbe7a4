// The home by keyboard alone: Tab reaches every control in reading order whatever the prompt box
// shows, Space on a ratio and a closed picker leave the focus where the user was, the caret goes
// on from the end of the prompt, and every icon names itself.
#include "features/blocks/controls/AspectRatioView.h"
#include "features/blocks/enhance/facefix/NoFaceDetectedPopupViewController.h"
#include "features/blocks/results/CustomizeResultBottomSheetViewController.h"
#include "features/blocks/results/CustomizeSettingView.h"
#include "features/blocks/results/ResultCollectionsComponentViewController.h"
#include "features/blocks/results/SaveViewController.h"
#include "features/roads/onboarding/help/FeedbackViewController.h"
#include "features/roads/text_to_image/result/TTIResultViewController.h"
#include "platform/kit/controllers/AlertController.h"
#include "features/blocks/pickers/HybridModelStyleView.h"
#include "features/blocks/pickers/ModelStyleView.h"
#include "features/blocks/advanced/TTIAdvanceFeatureViewController.h"
#include "features/blocks/pickers/SearchableModelSelectionViewController.h"
#include "features/blocks/prompt/PromptCustomTextView.h"
#include "features/blocks/prompt/PromptTextView.h"
#include "features/blocks/prompt/TagKeywordsViewController.h"
#include "features/roads/text_to_image/input/TTISingleViewController.h"
#include "features/roads/text_to_image/input/TextToImageBaseViewController.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/CollectionViewCell.h"
#include "platform/kit/focus/FocusRing.h"
#include "platform/kit/base/IndexPath.h"
#include "platform/kit/focus/KeyboardFocus.h"
#include "platform/kit/controllers/Window.h"
#include "tests/app/roads/KeyboardRoadFixture.h"
#include "tests/support/KitDriver.h"
#include "ui/controls/ChooseSettingView.h"
#include "ui/controls/GenerateButtonView.h"
#include "ui/controls/checkBoxView.h"

#include <QApplication>
#include <QTextCursor>

using namespace ornivel;
using namespace ornivel::test;


TEST_F(KeyboardRoad, TabReachesEveryControlOfTheHomeInReadingOrderWithTheBoxEmpty)
{
    ASSERT_TRUE(input->promptView()->text().isEmpty());
    const QStringList walked = expectEveryControlReached("the home");
    screenshot("keyboard_home_walked");

    // The stops that matter, in the order they stand on the page.
    const QStringList expected{"sideMenuButton", "tutorialInfoButton", "discordButton", "instagramButton", "promptTextView",
                               "randomBtn", "generatePromptBtn", "historyIcon", "moreOptionBtn", "styleView", "modelView",
                               "AspectRatioCell#0", "AspectRatioCell#4", "advanceSettingView", "ToolsSmallCell#0",
                               "tabBarItem0", "tabBarItem1"};
    // Generate takes nothing while the box is empty, so it is no stop either.
    EXPECT_FALSE(walked.contains("generateButtonView"));
    qsizetype from = 0;
    for (const QString& stop : expected) {
        const qsizetype at = walked.indexOf(stop, from);
        EXPECT_GE(at, from) << stop.toStdString() << " out of order or missing; walked " << walked.join(", ").toStdString();
        if (at >= 0) from = at;
    }
}

TEST_F(KeyboardRoad, TheFocusStaysOnAChosenRatioAndComesBackFromAPicker)
{
    CollectionView* ratios = input->aspectRatioView()->aspectCollectionView();
    ASSERT_GE(ratios->numberOfItems(0), 3);
    // The third ratio, reached by Tab along the strip.
    ASSERT_TRUE(tabTo(ratios->cellForItem(IndexPath::forItem(0))));
    KitDriver::pressKey(&window(), Qt::Key_Tab);
    KitDriver::pressKey(&window(), Qt::Key_Tab);
    auto* chip = qobject_cast<CollectionViewCell*>(focused());
    ASSERT_TRUE(chip);
    ASSERT_EQ(ratios->indexPathForCell(chip), IndexPath::forItem(2));
    const QRect frame(chip->mapTo(ratios->viewport(), QPoint(0, 0)), chip->size());
    EXPECT_TRUE(ratios->viewport()->rect().contains(frame)) << "the focused chip shows whole";

    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Space));
    ASSERT_TRUE(waitFor([&] { return input->aspectRatioView()->selectedIndex == 2; }));
    auto* now = qobject_cast<CollectionViewCell*>(focused());
    ASSERT_TRUE(now) << nameOf(focused()).toStdString();
    EXPECT_EQ(ratios->indexPathForCell(now), IndexPath::forItem(2)) << "the focus stays on the chosen ratio";
    EXPECT_EQ(window().focusRing()->target(), now);
    screenshot("keyboard_ratio_chosen");

    // The model picker, opened and closed from the keyboard.
    QWidget* model = input->modelStyleView()->modelView();
    ASSERT_TRUE(tabTo(model));
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Return));
    ASSERT_TRUE(waitForScreen<SearchableModelSelectionViewController>()) << screens().toStdString();
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Escape));
    ASSERT_TRUE(waitFor([&] { return topMost() == home; })) << screens().toStdString();
    EXPECT_EQ(focused(), model) << nameOf(focused()).toStdString();
    EXPECT_EQ(window().focusRing()->target(), model);

    // Random fills the box and leaves the keys on Random.
    Button* random = input->promptView()->randomBtn();
    ASSERT_TRUE(tabTo(random));
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Space));
    ASSERT_TRUE(waitFor([&] { return !input->promptView()->text().isEmpty(); }));
    EXPECT_EQ(focused(), random) << nameOf(focused()).toStdString();
}

TEST_F(KeyboardRoad, TheCaretGoesOnFromTheEndOfAFilledPrompt)
{
    PromptCustomTextView* prompt = input->promptView();
    prompt->setPrompt(QStringLiteral("a lighthouse"));
    PromptTextView* text = prompt->promptTextView();
    ASSERT_TRUE(tabTo(text));
    KitDriver::pressKey(&window(), Qt::Key_Space);
    KitDriver::pressKey(&window(), Qt::Key_A);
    EXPECT_EQ(prompt->text(), "a lighthouse a") << "typed after the text, not in front of it";

    // A keyword added from the picker: the box takes the keys again, from the end of its text.
    text->moveCursor(QTextCursor::Start);
    ASSERT_TRUE(tabTo(prompt->tagButton()));
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Return));
    auto* picker = waitForScreen<TagKeywordsViewController>();
    ASSERT_TRUE(picker) << screens().toStdString();
    ASSERT_TRUE(waitFor([&] { return picker->tagsCollectionView()->numberOfItems(0) > 0; }));
    ASSERT_TRUE(KitDriver::tapItem(picker->tagsCollectionView(), IndexPath::forItem(0))) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(KitDriver::tap(picker->view(), QStringLiteral("addKeywordBtn"))) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(waitFor([&] { return topMost() == home; })) << screens().toStdString();
    ASSERT_TRUE(text->hasFocus());
    KitDriver::pressKey(&window(), Qt::Key_B);
    EXPECT_EQ(prompt->text(), "a lighthouse ab");
}

TEST_F(KeyboardRoad, EveryIconOnTheHomeAndItsSheetsNamesItself)
{
    EXPECT_EQ(namelessIcons(), QStringList()) << "on the home";
    auto* menu = KitDriver::find<Button>(&window(), "sideMenuButton");
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->effectiveToolTip(), "Menu");

    ASSERT_TRUE(tabTo(input->advanceSettingView()));
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Return));
    ASSERT_TRUE(waitForScreen<TTIAdvanceFeatureViewController>()) << screens().toStdString();
    EXPECT_EQ(namelessIcons(), QStringList()) << "on the advanced settings";
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Escape));
    ASSERT_TRUE(waitFor([&] { return topMost() == home; })) << screens().toStdString();

    EXPECT_EQ(focused(), input->advanceSettingView()) << "back on the control that opened the sheet, not " << nameOf(focused()).toStdString();
    ASSERT_TRUE(tabTo(input->modelStyleView()->modelView()));
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Return));
    ASSERT_TRUE(waitForScreen<SearchableModelSelectionViewController>()) << screens().toStdString();
    EXPECT_EQ(namelessIcons(), QStringList()) << "on the model picker";
}

TEST_F(KeyboardRoad, TheHomesSheetsSideMenuAndToolsTabAreWalkedWholeByTab)
{
    ASSERT_TRUE(tabTo(input->advanceSettingView()));
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Return));
    ASSERT_TRUE(waitForScreen<TTIAdvanceFeatureViewController>()) << screens().toStdString();
    expectEveryControlReached("the advanced settings");
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Escape));
    ASSERT_TRUE(waitFor([&] { return topMost() == home; })) << screens().toStdString();

    ASSERT_TRUE(tabTo(input->modelStyleView()->styleView()));
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Return));
    ASSERT_TRUE(waitFor([&] { return topMost() != home; })) << screens().toStdString();
    expectEveryControlReached("the style picker");
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Escape));
    ASSERT_TRUE(waitFor([&] { return topMost() == home; })) << screens().toStdString();

    ASSERT_TRUE(tabTo(KitDriver::find(&window(), "sideMenuButton")));
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Return));
    ASSERT_TRUE(waitFor([&] { return topMost() != home; })) << screens().toStdString();
    expectEveryControlReached("the side menu");
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Escape));
    ASSERT_TRUE(waitFor([&] { return topMost() == home; })) << screens().toStdString();
    EXPECT_EQ(nameOf(focused()), "sideMenuButton");

    ASSERT_TRUE(tabTo(KitDriver::find(&window(), "tabBarItem1")));
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Return));
    ASSERT_TRUE(waitFor([&] { return topMost() != home; })) << screens().toStdString();
    expectEveryControlReached("the tools tab");
    screenshot("keyboard_tools_tab");
}

TEST_F(KeyboardRoad, TheResultScreenIsWalkedWholeByTabAndNamesItsIcons)
{
    ASSERT_TRUE(generateFromHome(QStringLiteral("a lighthouse in a winter storm")));
    expectEveryControlReached("the result screen");
    EXPECT_EQ(namelessIcons(), QStringList()) << "on the result screen";
    screenshot("keyboard_result");
}

// Generate by keys: the result screen that comes takes the focus, with its ring, on its first
// control of content as it comes (its bar's Back is never first), as a pushed screen does,
// instead of leaving it on the window; the picture's feedback, which comes later above it, does
// not take it away.
TEST_F(KeyboardRoad, GenerateByKeysLeavesTheFocusOnTheResultScreensFirstControl)
{
    ASSERT_TRUE(KitDriver::typeText(input->view(), QStringLiteral("promptTextView"), QStringLiteral("a lighthouse in a winter storm")));
    ASSERT_TRUE(tabTo(input->generateButtonView())) << nameOf(focused()).toStdString();
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Return));
    auto* result = waitForScreen<TTIResultViewController>();
    ASSERT_TRUE(result && waitFor([&] {
        return result->collectionsComponent().allCollectionImages().size() == 1 && topMost() == result;
    })) << screens().toStdString();
    const QStringList content{QStringLiteral("feedbackBtn"), QStringLiteral("generateMoreButton")};
    waitFor([&] { return content.contains(nameOf(focused())); }, 2000);
    EXPECT_TRUE(content.contains(nameOf(focused()))) << nameOf(focused()).toStdString();
    EXPECT_TRUE(result->view()->isAncestorOf(focused())) << "on the screen's content, not its bar";
    EXPECT_EQ(window().focusRing()->target(), focused());
    EXPECT_TRUE(window().focusRing()->isVisible());
}

namespace {

// On a result screen, a control of the picture's card that is on show.
Button* cardButton(TTIResultViewController* result, const QString& name)
{
    for (auto* button : result->view()->findChildren<Button*>(name))
        if (KitDriver::isTappable(button)) return button;
    return nullptr;
}

} // namespace

// What a control of the result screen opens, used and closed by keys alone, leaves the focus, with
// its ring, on that control: the next Tab goes on from there, not from the top of the screen.
TEST_F(KeyboardRoad, TheFocusComesBackToTheResultsControlAfterWhatItOpened)
{
    TTIResultViewController* result = generateFromHome(QStringLiteral("a lighthouse in a winter storm"));
    ASSERT_TRUE(result) << screens().toStdString();
    const auto expectBackOn = [&](QWidget* control, const char* after) {
        ASSERT_TRUE(waitFor([&] { return topMost() == result && !result->presentedViewController(); })) << after << ": " << screens().toStdString();
        waitFor([&] { return focused() == control; }, 2000);
        EXPECT_EQ(nameOf(focused()).toStdString(), nameOf(control).toStdString()) << after;
        EXPECT_EQ(window().focusRing()->target(), control) << after;
        EXPECT_TRUE(window().focusRing()->isVisible()) << after;
    };

    // Customise, then Upscale in its sheet: the picture comes back enlarged.
    Button* customise = cardButton(result, QStringLiteral("leadingBottomButton"));
    ASSERT_TRUE(customise && tabTo(customise));
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Return));
    auto* sheet = waitForScreen<CustomizeResultBottomSheetViewController>();
    ASSERT_TRUE(sheet) << screens().toStdString();
    ASSERT_TRUE(tabTo(sheet->upscaleSettingView()->containerView())) << nameOf(focused()).toStdString();
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Return));
    ASSERT_TRUE(waitFor([&] { return lastRequest(QStringLiteral("/v1/ornivel/ios/upscale")).has_value(); })) << screens().toStdString();
    expectBackOn(customise, "Upscale");

    // Face fix on a picture without a face: the no-face pop-up, closed from its own button.
    ASSERT_TRUE(tabTo(customise));
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Return));
    sheet = waitForScreen<CustomizeResultBottomSheetViewController>();
    ASSERT_TRUE(sheet && tabTo(sheet->facefixSettingView()->containerView())) << screens().toStdString();
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Return));
    auto* popup = waitForScreen<NoFaceDetectedPopupViewController>();
    ASSERT_TRUE(popup && tabTo(popup->cancelButton())) << screens().toStdString();
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Return));
    expectBackOn(customise, "the no-face pop-up");

    // A feedback sent: thumbs down, a reason, Submit. The picture has its feedback and its button
    // is gone: the control after it has the keys.
    Button* feedback = cardButton(result, QStringLiteral("feedbackBtn"));
    ASSERT_TRUE(feedback && tabTo(feedback));
    const QList<QWidget*> stops = KeyboardFocus::tabOrder(window().keyboardScope());
    QWidget* afterFeedback = stops.value(stops.indexOf(feedback) + 1);
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Return));
    auto* rating = waitForScreen<FeedbackViewController>();
    ASSERT_TRUE(rating && tabTo(rating->tDownBtn())) << screens().toStdString();
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Return));
    ASSERT_TRUE(waitFor([&] { return KitDriver::isTappable(rating->optTwo()); }));
    // The thumbs row is gone: the first reason, the control after it, has the keys.
    waitFor([&] { return focused() == rating->optOne(); }, 2000);
    EXPECT_EQ(nameOf(focused()).toStdString(), nameOf(rating->optOne()).toStdString()) << "after Bad";
    EXPECT_EQ(window().focusRing()->target(), rating->optOne()) << "after Bad";
    ASSERT_TRUE(tabTo(rating->optTwo())) << nameOf(focused()).toStdString();
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Space));
    ASSERT_TRUE(waitFor([&] { return rating->optTwo()->isSelected(); }));
    ASSERT_TRUE(tabTo(rating->submitBtn())) << nameOf(focused()).toStdString();
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Return));
    ASSERT_TRUE(waitFor([&] { return !feedback->isVisible() && !result->presentedViewController(); }));
    expectBackOn(afterFeedback, "a feedback sent");
}

// Share on the save screen, then Escape on the share sheet: the focus is on Share again.
TEST_F(KeyboardRoad, EscapeOnTheShareSheetLeavesTheFocusOnShare)
{
    ASSERT_TRUE(generateFromHome(QStringLiteral("a lighthouse in a winter storm"))) << screens().toStdString();
    ASSERT_TRUE(tabTo(KitDriver::find(&window(), QStringLiteral("downloadItem"))));
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Return));
    auto* save = waitForScreen<SaveViewController>();
    ASSERT_TRUE(save && waitFor([&] { return KitDriver::isTappable(save->shareBtn()); })) << screens().toStdString();
    ASSERT_TRUE(tabTo(save->shareBtn()));
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Return));
    ASSERT_TRUE(waitFor([&] { return qobject_cast<AlertController*>(topMost()) != nullptr; })) << screens().toStdString();
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Escape));
    ASSERT_TRUE(waitFor([&] { return topMost() == save && !save->presentedViewController(); })) << screens().toStdString();
    waitFor([&] { return focused() == save->shareBtn(); }, 2000);
    EXPECT_EQ(nameOf(focused()).toStdString(), "shareBtn") << "Share, then Escape";
    EXPECT_EQ(window().focusRing()->target(), save->shareBtn());
}

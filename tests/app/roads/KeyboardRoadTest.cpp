// The home by keyboard alone: Tab reaches every control in reading order whatever the prompt box
// shows, Space on a ratio and a closed picker leave the focus where the user was, the caret goes
// on from the end of the prompt, and every icon names itself.
#include "features/blocks/controls/AspectRatioView.h"
#include "features/blocks/pickers/HybridModelStyleView.h"
#include "features/blocks/pickers/ModelStyleView.h"
#include "features/blocks/advanced/TTIAdvanceFeatureViewController.h"
#include "features/blocks/pickers/SearchableModelSelectionViewController.h"
#include "features/blocks/prompt/PromptCustomTextView.h"
#include "features/blocks/prompt/PromptTextView.h"
#include "features/blocks/prompt/TagKeywordsViewController.h"
#include "features/roads/text_to_image/input/TTISingleViewController.h"
#include "features/roads/text_to_image/input/TextToImageBaseViewController.h"
#include "platform/kit/Button.h"
#include "platform/kit/CollectionView.h"
#include "platform/kit/CollectionViewCell.h"
#include "platform/kit/FocusRing.h"
#include "platform/kit/IndexPath.h"
#include "platform/kit/KeyboardFocus.h"
#include "platform/kit/Window.h"
#include "tests/app/roads/RoadFixture.h"
#include "tests/support/KitDriver.h"
#include "ui/controls/ChooseSettingView.h"
#include "ui/controls/GenerateButtonView.h"

#include <QApplication>
#include <QTextCursor>

using namespace ornivel;
using namespace ornivel::test;

namespace {

class KeyboardRoad : public RoadFixture {
protected:
    void SetUp() override
    {
        RoadFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(startAsReturningUser());
        home = dynamic_cast<TextToImageBaseViewController*>(topMost());
        ASSERT_TRUE(home);
        input = home->ttiSingleViewController();
        ASSERT_TRUE(input);
        window().activateWindow();
        QApplication::setActiveWindow(&window());
    }

    static QWidget* focused() { return QApplication::focusWidget(); }
    static QString nameOf(const QWidget* w)
    {
        if (!w) return QStringLiteral("(nothing)");
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    }

    // Tab from the window until the focus comes round to the first stop again.
    QList<QWidget*> walkTabChain()
    {
        window().setFocus();
        QList<QWidget*> walked;
        for (int i = 0; i < 200; ++i) {
            if (!KitDriver::pressKey(&window(), Qt::Key_Tab)) break;
            QWidget* now = focused();
            if (!walked.isEmpty() && now == walked.first()) break;
            walked << now;
        }
        return walked;
    }

    // The icon-only buttons on show that would show no name when the pointer rests on them.
    QStringList namelessIcons()
    {
        QStringList nameless;
        for (Button* button : window().findChildren<Button*>())
            if (button->isVisible() && !button->currentImage().isNull() && button->currentTitle().isEmpty()
                && button->effectiveToolTip().isEmpty())
                nameless << nameOf(button);
        return nameless;
    }

    bool tabTo(QWidget* target)
    {
        for (int i = 0; i < 200 && focused() != target; ++i) KitDriver::pressKey(&window(), Qt::Key_Tab);
        return focused() == target;
    }

    TextToImageBaseViewController* home = nullptr;
    TTISingleViewController* input = nullptr;
};

} // namespace

TEST_F(KeyboardRoad, TabReachesEveryControlOfTheHomeInReadingOrderWithTheBoxEmpty)
{
    ASSERT_TRUE(input->promptView()->text().isEmpty());
    const QList<QWidget*> controls = KeyboardFocus::tabOrder(window().keyboardScope());
    const QList<QWidget*> walked = walkTabChain();
    QStringList names;
    for (QWidget* w : walked) names << nameOf(w);
    screenshot("keyboard_home_walked");

    for (QWidget* control : controls)
        EXPECT_TRUE(walked.contains(control)) << nameOf(control).toStdString() << " is never reached; walked "
                                              << names.join(", ").toStdString();

    // The stops that matter, in the order they stand on the page.
    PromptCustomTextView* prompt = input->promptView();
    QList<QWidget*> expected{KitDriver::find(&window(), "sideMenuButton"), KitDriver::find(&window(), "tutorialInfoButton"),
                             KitDriver::find(&window(), "discordButton"), KitDriver::find(&window(), "instagramButton"),
                             prompt->promptTextView(), prompt->randomBtn(), prompt->generatePromptBtn(), prompt->historyIcon(),
                             prompt->moreOptionBtn(), input->modelStyleView()->styleView(), input->modelStyleView()->modelView()};
    expected << input->aspectRatioView()->aspectCollectionView()->cellForItem(IndexPath::forItem(0));
    expected << input->advanceSettingView() << input->generateButtonView();
    expected << KitDriver::find(&window(), "toolsCollectionView")->findChild<CollectionViewCell*>();
    expected << KitDriver::find(&window(), "tabBarItem0") << KitDriver::find(&window(), "tabBarItem1");
    qsizetype from = 0;
    for (QWidget* stop : expected) {
        ASSERT_TRUE(stop);
        const qsizetype at = walked.indexOf(stop, from);
        EXPECT_GE(at, from) << nameOf(stop).toStdString() << " out of order or missing; walked " << names.join(", ").toStdString();
        if (at >= 0) from = at;
    }

    // Shift+Tab from the first stop walks the same chain backwards, round to the first again.
    ASSERT_EQ(focused(), walked.first());
    QList<QWidget*> back;
    for (qsizetype i = 0; i < walked.size(); ++i) {
        KitDriver::pressKey(&window(), Qt::Key_Backtab);
        back.prepend(focused());
    }
    QStringList backNames;
    for (QWidget* w : back) backNames << nameOf(w);
    EXPECT_EQ(backNames.join(", ").toStdString(), names.join(", ").toStdString());
}

TEST_F(KeyboardRoad, TheFocusStaysOnAChosenRatioAndComesBackFromAPicker)
{
    CollectionView* ratios = input->aspectRatioView()->aspectCollectionView();
    ASSERT_GE(ratios->numberOfItems(0), 3);
    // The third ratio, which a phone-wide window shows only in part.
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

// The home and what opens from it, as a screen reader reads them: the tab bar, the aspect ratios,
// Generate's lock, the model and style pickers with their tabs, the advanced settings with their
// pins page, an inspiration's sheet, the tutorials, and photo to prompt with its terms.
#include "features/blocks/advanced/TTIAdvanceFeatureViewController.h"
#include "features/blocks/controls/AspectRatioView.h"
#include "features/blocks/advanced/TTIAdvanceSettingsDescriptionViewController.h"
#include "features/blocks/pickers/ModelStyleSelectionBaseViewController.h"
#include "features/blocks/pickers/HybridModelStyleView.h"
#include "features/blocks/pickers/ModelStyleItemCollectionViewCell.h"
#include "features/blocks/prompt/PromptCustomTextView.h"
#include "features/blocks/prompt/inspirations/InspirationView.h"
#include "features/blocks/prompt/inspirations/InspirationViewController.h"
#include "features/blocks/tools/ToolsView.h"
#include "features/blocks/prompt/photo_to_prompt/GeneratePromptViewController.h"
#include "features/roads/onboarding/TutorialsViewController.h"
#include "features/blocks/pickers/ModelStyleView.h"
#include "features/blocks/pickers/SearchableModelSelectionViewController.h"
#include "features/blocks/pickers/SearchableStyleSelectionViewController.h"
#include "features/roads/text_to_image/input/TTISingleViewController.h"
#include "features/roads/text_to_image/input/TextToImageBaseViewController.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/base/IndexPath.h"
#include "platform/kit/focus/KeyboardFocus.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/controllers/TabBar.h"
#include "platform/kit/controllers/Window.h"
#include "tests/app/screen_reader/ScreenReaderRoad.h"
#include "tests/support/KitDriver.h"
#include "ui/controls/ChooseSettingView.h"
#include "ui/controls/ExpandableDescriptionComponentView.h"
#include "ui/controls/GenerateButtonView.h"
#include "ui/views/EmptyBackgroundConfigurableCollectionView.h"
#include "ui/views/TabbedHorizontalCollectionView.h"

#include <QAccessible>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Opens the home and the screens reached from it, and has readScreen() compare what the
// accessibility tree says with the state the app's own views hold. SetUp() leaves the home on top
// and keeps home and input for the tests. tabs(), pickerTabs() and pins() build the expected
// states from the live views, and they are handed over inside lambdas, so the same helper serves
// again after a tap has changed the state. readPicker() ends back on the home, which is what lets
// one picker follow another.
class HomeScreenReader : public ScreenReaderRoad {
protected:
    // GoogleTest skips the test body after a fatal failure in SetUp(), so the tests use home and
    // input without checking them for null.
    void SetUp() override
    {
        ScreenReaderRoad::SetUp();
        ASSERT_NO_FATAL_FAILURE(startAsReturningUser());
        home = dynamic_cast<TextToImageBaseViewController*>(topMost());
        ASSERT_TRUE(home) << screens().toStdString();
        input = home->ttiSingleViewController();
        ASSERT_TRUE(input);
    }

    // The tab bar's tabs, the one on show selected.
    QList<ExpectedState> tabs()
    {
        QList<ExpectedState> expected;
        auto* bar = window().findChild<TabBar*>();
        if (!bar) return expected;
        // The number in the widget's name is the item's index in the bar, so a tab that is hidden
        // or has no widget is left out without shifting the others: with tab 1 hidden, the list
        // holds tab 0 and tab 2.
        for (int i = 0; i < bar->items().size(); ++i)
            if (QWidget* tab = KitDriver::findWidget(&window(), QStringLiteral("tabBarItem%1").arg(i)); tab && tab->isVisible())
                expected << ExpectedState::selection(tab, QStringLiteral("tab %1").arg(i), i == bar->selectedIndex());
        return expected;
    }

    // The picker's tabs, the one it filters by selected.
    QList<ExpectedState> pickerTabs(ModelStyleSelectionBaseViewController* picker)
    {
        TabbedHorizontalCollectionView* strip = picker->tabsCollectionComponentView();
        // What counts as chosen is the index the strip itself filters by, compared with each
        // item's place in its collection view.
        return choices(strip->tabsCollectionView(), [strip](const IndexPath& path) { return strip->selectedDataIndex() == path.item; },
                       QStringLiteral("picker tab"));
    }

    // Each row's pin on the settings page reads as on when the page has its setting pinned.
    QList<ExpectedState> pins(TTIAdvanceSettingsDescriptionViewController* page)
    {
        QList<ExpectedState> expected;
        // findChildren() goes through the whole page and returns hidden rows too, which a reader
        // doesn't read. A row is matched to its setting by the text of its title, so that text
        // must equal the entry in pinnedSettingsTitles exactly.
        for (auto* row : page->view()->findChildren<ExpandableDescriptionComponentView*>())
            if (row->isVisible())
                expected << ExpectedState::check(row->pinButton(), QStringLiteral("pin of %1").arg(row->titleLabel()->text()),
                                                   page->pinnedSettingsTitles.contains(row->titleLabel()->text()));
        // An empty list would leave nothing to compare and let the reading pass, so it is reported
        // here; the failure is not fatal and the caller goes on.
        if (expected.isEmpty()) ADD_FAILURE() << "no pin on show";
        return expected;
    }

    // Each card reads as one choice named by what it is, with its Favourite beside it, right
    // after it, not inside it; Tab reaches the card, then its Favourite.
    void favouritesBesideTheirCards(ModelStyleSelectionBaseViewController* picker, const ScreenReaderTree& tree)
    {
        // Taken once for the whole picker; each card's place in it is looked up below.
        const QList<QWidget*> order = KeyboardFocus::tabOrder(picker->view());
        int cards = 0;
        for (auto* card : picker->itemsCollectionView()->findChildren<ModelStyleItemCollectionViewCell*>()) {
            // The collection view can hold cells that are not on show, and these have no place in
            // what is read.
            if (!card->isVisible()) continue;
            ++cards;
            const int choice = tree.indexOf(card);
            const int favourite = tree.indexOf(card->favouriteButton());
            // Both indexes are used with at() below, which needs them in range, so a missing
            // object ends the check here.
            ASSERT_GE(choice, 0) << tree.dump().toStdString();
            ASSERT_GE(favourite, 0) << tree.dump().toStdString();
            const AccessibleObject& read = tree.objects().at(choice);
            EXPECT_EQ(read.role, QStringLiteral("radio button")) << read.describe().toStdString();
            EXPECT_FALSE(read.name.isEmpty()) << read.describe().toStdString();
            EXPECT_FALSE(tree.isInside(favourite, choice)) << "the Favourite inside its card:\n" << tree.dump(choice).toStdString();
            // The same parent makes the two siblings, which is stricter than the Favourite merely
            // being outside the card.
            EXPECT_EQ(tree.objects().at(favourite).parent, read.parent) << tree.objects().at(favourite).describe().toStdString();
            // Steps over what lies inside the card to the first object after it. With the card at
            // 12 and its parts at 13 and 14, next stops at 15, and that has to be the Favourite.
            int next = choice + 1;
            while (next < tree.objects().size() && tree.isInside(next, choice)) ++next;
            EXPECT_EQ(next, favourite) << "the Favourite is not read right after " << read.describe().toStdString();
            // indexOf() gives -1 for a card that Tab doesn't reach, and stop + 1 would then be 0,
            // the first stop of the picker; hence the test for stop >= 0. value() gives null past
            // the end, so a card that comes last fails the comparison without reading out of
            // range.
            const qsizetype stop = order.indexOf(card);
            EXPECT_TRUE(stop >= 0 && order.value(stop + 1) == card->favouriteButton())
                << "Tab does not reach the Favourite right after " << read.describe().toStdString();
        }
        // With no card on show the loop would check nothing and the test would pass.
        EXPECT_GT(cards, 0);
    }

    // Opens a picker from the form, reads it on its first tab and on All, and picks from All.
    void readPicker(QWidget* opener, const QString& where)
    {
        ASSERT_TRUE(KitDriver::tap(opener)) << KitDriver::failureReason().toStdString();
        // Set inside the wait below: while another kind of screen is on top the cast gives null
        // and the polling goes on. The wait also lasts until the picker has finished coming in, so
        // that it is read at rest.
        ModelStyleSelectionBaseViewController* picker = nullptr;
        ASSERT_TRUE(waitFor([&] { return (picker = dynamic_cast<ModelStyleSelectionBaseViewController*>(topMost())) && !picker->isBeingPresented(); }))
            << screens().toStdString();
        readScreen(where, [&] { return pickerTabs(picker); });
        // The All tab is the first one, item 0.
        ASSERT_TRUE(KitDriver::tapItem(picker->tabsCollectionComponentView()->tabsCollectionView(), IndexPath::forItem(0)))
            << KitDriver::failureReason().toStdString();
        // The third item, at index 2, is tapped further down, so at least three have to be there.
        ASSERT_TRUE(waitFor([&] { return picker->itemsCollectionView()->numberOfItems(0) > 2; }));
        const ScreenReaderTree all = readScreen(where + QStringLiteral(", All"), [&] { return pickerTabs(picker); });
        ASSERT_NO_FATAL_FAILURE(favouritesBesideTheirCards(picker, all));
        ASSERT_TRUE(KitDriver::tapItem(picker->itemsCollectionView(), IndexPath::forItem(2))) << KitDriver::failureReason().toStdString();
        // The callers tap the form next, so the picker has to be gone from the top by then.
        ASSERT_TRUE(waitFor([&] { return topMost() == home; })) << screens().toStdString();
    }

    TextToImageBaseViewController* home = nullptr;
    TTISingleViewController* input = nullptr;
};

TEST_F(HomeScreenReader, TheHomeItsPickersAndItsAdvancedSettings)
{
    AspectRatioView* ratios = input->aspectRatioView();
    // Reads selectedIndex each time it is called, so after another ratio has been tapped the same
    // lambda expects the new one.
    const auto ratio = [&] {
        return choices(ratios->aspectCollectionView(), [&](const IndexPath& path) { return path.item == ratios->selectedIndex; },
                       QStringLiteral("aspect ratio"));
    };
    readScreen(QStringLiteral("home"), [&] { return tabs() + ratio(); });
    // Two sections have a See all each; a screen reader tells them apart by their section.
    QStringList seeAll;
    // Name and description are joined to show both at once: a button named "See all" and described
    // as "Tools" gives "See all: Tools". The list keeps the order of this loop, tools first.
    for (Button* button : {home->toolsView()->seeAllButton(), home->inspirationView()->seeAllButton()}) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(button);
        ASSERT_TRUE(iface);
        seeAll << iface->text(QAccessible::Name) + QStringLiteral(": ") + iface->text(QAccessible::Description);
    }
    EXPECT_EQ(seeAll, (QStringList{"See all: Tools", "See all: Inspirations"}));

    // A prompt lets Generate go; another ratio is chosen.
    ASSERT_TRUE(KitDriver::typeText(input->view(), QStringLiteral("promptTextView"), QStringLiteral("a lighthouse in a winter storm")))
        << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(KitDriver::tapItem(ratios->aspectCollectionView(), IndexPath::forItem(1))) << KitDriver::failureReason().toStdString();
    // Adds the state of Generate to the ratios; the tabs, read above, are not compared again.
    readScreen(QStringLiteral("home with a prompt"),
               [&] { return ratio() << ExpectedState::lock(input->generateButtonView(), QStringLiteral("Generate"), true); });

    ASSERT_NO_FATAL_FAILURE(readPicker(input->modelStyleView()->modelView(), QStringLiteral("model picker")));
    ASSERT_NO_FATAL_FAILURE(readPicker(input->modelStyleView()->styleView(), QStringLiteral("style picker")));

    // The advanced settings, and again once a pin has been set.
    ASSERT_TRUE(KitDriver::tap(input->advanceSettingView())) << KitDriver::failureReason().toStdString();
    auto* advanced = waitForScreen<TTIAdvanceFeatureViewController>();
    ASSERT_TRUE(advanced) << screens().toStdString();
    // waitForScreen() gives the controller, which may still be on its way in; the reading waits
    // until that is over.
    ASSERT_TRUE(waitFor([&] { return !advanced->isBeingPresented(); }));
    readScreen(QStringLiteral("advanced settings"));

    // Its settings page with the pins, and again once a pin has been flipped.
    ASSERT_TRUE(advanced->hamburgerButton);
    ASSERT_TRUE(KitDriver::tap(advanced->hamburgerButton)) << KitDriver::failureReason().toStdString();
    auto* page = waitForScreen<TTIAdvanceSettingsDescriptionViewController>();
    ASSERT_TRUE(page) << screens().toStdString();
    readScreen(QStringLiteral("advanced settings' pins"), [&] { return pins(page); });
    auto* row = page->view()->findChild<ExpandableDescriptionComponentView*>();
    ASSERT_TRUE(row);
    // Kept before the tap, because the wait below looks for a different count, not a larger one:
    // from 3 pins, both 4 and 2 end it, so it doesn't matter whether the first row was pinned.
    const qsizetype pinned = page->pinnedSettingsTitles.size();
    ASSERT_TRUE(KitDriver::tap(row->pinButton())) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(waitFor([&] { return page->pinnedSettingsTitles.size() != pinned; }));
    readScreen(QStringLiteral("advanced settings' pins, one flipped"), [&] { return pins(page); });
}

TEST_F(HomeScreenReader, AnInspirationTheTutorialsAndPhotoToPrompt)
{
    // True only when the key was delivered and the home is on top again. Each sheet is left this
    // way before the next is opened.
    const auto backHome = [&] { return KitDriver::pressKey(&window(), Qt::Key_Escape) && waitFor([&] { return topMost() == home; }); };
    CollectionView* strip = home->inspirationView()->inspirationCollectionView();
    // The tap is part of the condition. While the strip has no items && stops before it, and a tap
    // that fails is tried again on the next poll, after another layout.
    ASSERT_TRUE(waitFor([&] {
        strip->layoutIfNeeded();
        return strip->numberOfItems(0) > 0 && KitDriver::tapItem(strip, IndexPath::forItem(0));
    })) << KitDriver::failureReason().toStdString();
    auto* inspiration = waitForScreen<InspirationViewController>();
    ASSERT_TRUE(inspiration && waitFor([&] { return !inspiration->isBeingPresented(); })) << screens().toStdString();
    readScreen(QStringLiteral("inspiration sheet"));
    ASSERT_TRUE(backHome()) << screens().toStdString();

    ASSERT_TRUE(KitDriver::tap(&window(), QStringLiteral("tutorialInfoButton"))) << KitDriver::failureReason().toStdString();
    auto* tutorials = waitForScreen<TutorialsViewController>();
    ASSERT_TRUE(tutorials && waitFor([&] { return !tutorials->isBeingPresented(); })) << screens().toStdString();
    readScreen(QStringLiteral("tutorials"));
    ASSERT_TRUE(backHome()) << screens().toStdString();

    ASSERT_TRUE(KitDriver::tap(input->promptView()->generatePromptBtn())) << KitDriver::failureReason().toStdString();
    // Declared outside the wait so that the screen found by its last poll can be used afterwards.
    // The terms are told by their acceptBtn, not by a type: a screen other than the home that has
    // finished coming in and holds that button.
    ViewController* terms = nullptr;
    ASSERT_TRUE(waitFor([&] {
        return (terms = topMost()) != home && !terms->isBeingPresented() && KitDriver::findWidget(terms->view(), "acceptBtn");
    })) << screens().toStdString();
    readScreen(QStringLiteral("photo to prompt terms"));
    ASSERT_TRUE(KitDriver::tap(terms->view(), QStringLiteral("acceptBtn"))) << KitDriver::failureReason().toStdString();
    auto* generator = waitForScreen<GeneratePromptViewController>();
    ASSERT_TRUE(generator && waitFor([&] { return !generator->isBeingPresented(); })) << screens().toStdString();
    readScreen(QStringLiteral("photo to prompt"));
}

} // namespace

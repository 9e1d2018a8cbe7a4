// The tools tab and the home strip in the app's home tab bar, against the stand-in's remote
// configuration: which tools they list, which screen a tap opens, and which row plays.
#include "tests/features/roads/onboarding/tools/ToolsFixture.h"

#include "features/blocks/tools/ToolRouting.h"
#include "features/roads/onboarding/tools/ToolTableViewCell.h"
#include "features/blocks/tools/ToolsSmallCell.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/Label.h"
#include "platform/media/ImageLoader.h"
#include "tests/support/SdkLogReader.h"
#include "tests/platform/sdk/SdkTestScope.h"

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Checks the two lists of tools, the tab's rows and the home strip's cards, from the configuration
// given to fetch() to the screen a tap opens. Each test fetches its catalogue before showTabs()
// builds the tab bar, then taps rows or cards and reads the top of the home navigation stack,
// where fakes are known by their identifiers. The routing table is also checked on its own,
// without screens. Other tests cover the row that plays, the search for the tab bar and long
// names.
QStringList rowTitles(ToolsViewController& screen)
{
    QStringList titles;
    TableView* table = screen.toolsTableView();
    // The row count and cells are read only after a layout pass.
    table->layoutIfNeeded();
    for (int row = 0; row < table->numberOfItems(0); ++row) {
        // A row out of view may have no cell, so each one is brought to the top first, without
        // animation so that the cell can be read at once.
        table->scrollToItem(IndexPath::forItem(row), CollectionView::ScrollPosition::Top, false);
        table->layoutIfNeeded();
        // A row without a tool cell adds no title, so the list comes out short and the caller's
        // comparison fails.
        if (auto* cell = qobject_cast<ToolTableViewCell*>(table->cellForRow(IndexPath::forItem(row)))) titles << cell->titleLabel()->text();
    }
    return titles;
}

// Counts the logged analytics entries with exactly this event name.
int events(const SdkTestScope& sdk, const char* name)
{
    int n = 0;
    for (const SdkLogEntry& entry : sdk.log().entries(QStringLiteral("analytics.logEvent")))
        n += entry.text("name") == QString::fromLatin1(name) ? 1 : 0;
    return n;
}

} // namespace

TEST(ToolRouting, EachTableSendsEachIdToItsScreen)
{
    using D = ToolDestination;
    // The tools tab has a screen for every id: a missing, zero, negative or unknown one goes to
    // inpainting. The strip opens only 1, 3, 4 and 5; an empty destination means that it opens
    // nothing.
    struct Case {
        std::optional<qint64> id;
        D tools;
        std::optional<D> strip;
    } cases[] = {{std::nullopt, D::inpainting, std::nullopt}, {0, D::inpainting, std::nullopt}, {1, D::inpainting, D::inpainting},
                 {2, D::inpainting, std::nullopt},            {3, D::outpaint, D::outpaint},     {4, D::imageRemix, D::imageRemix},
                 {5, D::batchUpscale, D::batchUpscale},      {6, D::inpainting, std::nullopt},  {-3, D::inpainting, std::nullopt}};
    for (const Case& c : cases) {
        // A missing id is printed as -99, a value no case uses, so a failure names its case
        // clearly.
        EXPECT_EQ(ToolRouting::toolsScreenDestination(c.id), c.tools) << c.id.value_or(-99);
        EXPECT_EQ(ToolRouting::stripDestination(c.id), c.strip) << c.id.value_or(-99);
    }
}

class ToolsTabTest : public ToolsFixture {};

TEST_F(ToolsTabTest, SeeAllOnTheHomeStripSelectsTheToolsTabWhoseRowsOpenEveryTool)
{
    // Stands before the screens are made, so that its log covers every tap below.
    SdkTestScope sdk;
    // The ids are out of order on purpose of the check: the rows must keep the catalogue's order.
    // The last tool has no id and must still be listed and open a screen.
    fetch({{"all_features_main_GIFs_thumbs", nlohmann::json::array({tool(4, "Image remix", true), tool(1, "Generative fill", true),
                                                                    tool(5, "Batch upscale"), tool(3, "Outpaint"), tool(2, "Sketch"),
                                                                    tool(std::nullopt, "Unnamed")})}});
    showTabs();
    ASSERT_EQ(tabs->selectedIndex(), 0);
    // Found by name under the whole tab bar's view, so the tap takes the same way as a user's from
    // the home tab.
    ASSERT_TRUE(KitDriver::tap(tabs->view(), QStringLiteral("seeAllButton"))) << KitDriver::failureReason().toStdString();
    ASSERT_EQ(tabs->selectedIndex(), 1);
    ToolsViewController* tools = toolsTab();
    ASSERT_NE(tools, nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(rowTitles(*tools), (QStringList{"Image remix", "Generative fill", "Batch upscale", "Outpaint", "Sketch", "Unnamed"}));

    // Rows 4 and 5, with id 2 and no id, fall back to the fill home. Row 1 comes twice, to show
    // that a tool opens again after its screen was left.
    struct Case {
        int row;
        const char* opens;
    } cases[] = {{0, "ImageRemixBaseViewController"},     {1, "GenerativeFillHomeViewController"},
                 {2, "BatchUpscaleViewController"},       {3, "GenerativeFillHomeViewController"},
                 {4, "GenerativeFillHomeViewController"}, {5, "GenerativeFillHomeViewController"},
                 {1, "GenerativeFillHomeViewController"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        ASSERT_TRUE(KitDriver::tapItem(tools->toolsTableView(), IndexPath::forItem(c.row))) << KitDriver::failureReason().toStdString();
        scope.advance(1.0);
        EXPECT_EQ(topIdentifier(), QString::fromLatin1(c.opens));
        // The fakes declare no Qt meta-object of their own, so they are told apart by
        // dynamic_cast. Rows 0 and 2 open plain fakes and skip this block.
        if (auto* home = dynamic_cast<FakeFillHome*>(homeNavigation->topViewController())) {
            // Row 3 carries id 3, the one tool here that leads to outpaint; the fill home serves
            // both modes and learns which from its setup.
            const bool outpaint = c.row == 3;
            EXPECT_EQ(home->setup.type, outpaint ? SampleAssetsHomeSetup::Mode::outpaint : SampleAssetsHomeSetup::Mode::inpaint);
            EXPECT_EQ(home->setup.headerTitle, tools->tools().at(c.row).feature_name.value_or(QString()));
            EXPECT_EQ(home->setup.descriptionText, QStringLiteral("To get started, upload your image or select a sample asset"));
            ASSERT_EQ(home->setup.assets.size(), 3);
            // A picture picked there opens the editor of its mode, with the picture.
            const Image picture(QImage(8, 8, QImage::Format_RGB32));
            // The fake home has no pictures to tap, so the callback it was given is called
            // directly, as a pick would do.
            home->setup.onImageSelection(picture);
            scope.advance(1.0);
            EXPECT_EQ(topIdentifier(), outpaint ? QStringLiteral("OutpaintViewController") : QStringLiteral("GenerativeFillViewController"));
            auto* editor = dynamic_cast<FakeToolScreen*>(homeNavigation->topViewController());
            // Checks both the cast and the optional, since the next line reads through them.
            ASSERT_TRUE(editor && editor->inputImage);
            EXPECT_TRUE(editor->inputImage->isSameObject(picture));
            // Takes off the editor only; the fill home below it goes with the pop that follows the
            // block.
            homeNavigation->popViewController(false);
        }
        homeNavigation->popViewController(false);
        scope.advance(1.0);
        // Every row must end where it began, or the next tap would meet a covered table.
        ASSERT_EQ(homeNavigation->topViewController(), tabs.get());
    }
    // Rows 1, 4, 5 and 1 again all go to inpainting, yet the event is logged a single time.
    EXPECT_EQ(events(sdk, "Tools_Inpainting"), 1) << "once a run, however often it is tapped";
    EXPECT_EQ(events(sdk, "Tools_Image_Remix"), 1);
}

TEST_F(ToolsTabTest, TheStripShowsOnlyMarkedToolsAndOpensOnlyTheIdsItKnows)
{
    // Covers each state of the home mark: set for ids 1 and 2, absent for 3 and false for 4. Only
    // the first two may reach the strip.
    fetch({{"all_features_main_GIFs_thumbs", nlohmann::json::array({tool(1, "Fill", true), tool(2, "Sketch", true), tool(3, "Outpaint"),
                                                                    tool(4, "Remix", false)})}});
    showTabs();
    auto* home = qobject_cast<TextToImageBaseViewController*>(tabs->viewControllers().first().get());
    ASSERT_NE(home, nullptr);
    ToolsView* strip = home->toolsView();
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(strip->highlightedTools().size(), 2);
    EXPECT_EQ(strip->highlightedTools().at(1).feature_name, QStringLiteral("Sketch"));
    // The strip may lie below the visible part of the home, and a tap needs it in view.
    home->mainScrollView()->ensureWidgetVisible(strip, 0, 40);
    QCoreApplication::processEvents();

    // Item 1 is the tool with id 2. It is tapped first, while the tab bar is on top, because the
    // tool with id 1 covers the strip once it opens.
    ASSERT_TRUE(KitDriver::tapItem(strip->toolsCollectionView(), IndexPath::forItem(1)));
    scope.advance(1.0);
    EXPECT_EQ(homeNavigation->topViewController(), tabs.get()) << "id 2 opens nothing from the strip";
    ASSERT_TRUE(KitDriver::tapItem(strip->toolsCollectionView(), IndexPath::forItem(0)));
    scope.advance(1.0);
    EXPECT_EQ(topIdentifier(), QStringLiteral("GenerativeFillHomeViewController"));
    // The card shows the name as the catalogue gives it, and its thumbnail from the asset host.
    auto* card = qobject_cast<ToolsSmallCell*>(strip->toolsCollectionView()->cellForItem(IndexPath::forItem(0)));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->titleLabel()->text(), QStringLiteral("Fill"));
    // The address is the server's asset base followed by the thumbnail path that tool() puts in
    // every entry.
    EXPECT_EQ(ImageLoader::shared().url(card->imageView()).toString(), server.assetsBaseUrl() + "tools/fill.png");
}

TEST_F(ToolsTabTest, AScreenThatIsNotThereYetOpensNothingAndSaysSo)
{
    fetch({{"all_features_main_GIFs_thumbs", nlohmann::json::array({tool(4, "Remix"), tool(5, "Upscale")})}});
    // Removes the fakes before showTabs(), which puts the remix one back only if it finds it
    // registered.
    Storyboard::unregisterFactory(QStringLiteral("Home"), QStringLiteral("ImageRemixBaseViewController"));
    Storyboard::unregisterFactory(QStringLiteral("BatchUpscale"), QStringLiteral("BatchUpscaleViewController"));
    showTabs();
    tabs->setSelectedIndex(1);
    QCoreApplication::processEvents();
    // Row 0 is the remix tool and row 1 the upscale tool; with neither screen registered, the tab
    // bar stays on top.
    for (int row : {0, 1}) {
        ASSERT_TRUE(KitDriver::tapItem(toolsTab()->toolsTableView(), IndexPath::forItem(row)));
        scope.advance(1.0);
        EXPECT_EQ(homeNavigation->topViewController(), tabs.get());
    }
    // The message names both the storyboard and the identifier, so each missing screen is reported
    // separately.
    EXPECT_TRUE(diagnostics.contains(QStringLiteral("From Func openTool(_:_:): Home \"ImageRemixBaseViewController\" is not available")));
    EXPECT_TRUE(diagnostics.contains(QStringLiteral("From Func openTool(_:_:): BatchUpscale \"BatchUpscaleViewController\" is not available")));
}

TEST_F(ToolsTabTest, AfterADragOnlyTheRowInTheMiddlePlaysAndTheNextDragStopsIt)
{
    // Twelve rows give the list enough length to scroll. Each gets its own name, thumbnail and
    // animation, so that a playing row can be told by its title.
    nlohmann::json many = nlohmann::json::array();
    for (int i = 0; i < 12; ++i) {
        nlohmann::json entry = tool(1, "Tool");
        entry["feature_name"] = "Tool " + std::to_string(i);
        entry["feature_thumb"] = "tools/thumb-" + std::to_string(i) + ".png";
        entry["feature_GIF"] = "tools/anim-" + std::to_string(i) + ".gif";
        many.push_back(entry);
    }
    fetch({{"all_features_main_GIFs_thumbs", many}});
    showTabs();
    tabs->setSelectedIndex(1);
    QCoreApplication::processEvents();
    TableView* table = toolsTab()->toolsTableView();
    table->layoutIfNeeded();
    // A row counts as playing when the address loaded into its picture ends in .gif; at rest it
    // shows its .png thumbnail. Only visible cells are looked at.
    auto playing = [&] {
        QStringList gifs;
        for (CollectionViewCell* cell : table->visibleCells())
            if (auto* row = qobject_cast<ToolTableViewCell*>(cell))
                if (ImageLoader::shared().url(row->titleImage()).path().endsWith(u".gif")) gifs << row->titleLabel()->text();
        return gifs;
    };
    EXPECT_TRUE(playing().isEmpty()) << "no row plays before the first drag";

    // Starts low in the list, at 80 percent of its height, to leave room for the 300 points
    // upwards.
    const QPointF from(table->viewport()->width() / 2.0, table->viewport()->height() * 0.8);
    // A slow drag, so that the list stays where the finger let go.
    ASSERT_TRUE(KitDriver::drag(table->viewport(), from, from - QPointF(0, 300), 30, &scope.clock(), 6.0));
    // The middle row is worked out from where the list came to rest, so the test does not fix a
    // row number that would change with row heights.
    const std::optional<IndexPath> middle = ToolRouting::centredItem(*table);
    ASSERT_TRUE(middle);
    // Comparing the whole list checks two things at once: the middle row plays, and no other
    // visible row does.
    EXPECT_EQ(playing(), QStringList{QStringLiteral("Tool %1").arg(middle->item)});

    // The next drag puts every row back on its thumbnail; ending it plays the new middle row.
    table->setContentOffset(QPointF(0, 0));
    // Only the start of a drag is reported, straight to the screen, so the stop is seen before any
    // new row could be chosen.
    toolsTab()->scrollViewWillBeginDragging(table->scrollModel());
    EXPECT_TRUE(playing().isEmpty());
}

TEST_F(ToolsTabTest, SeeAllFindsTheTabBarOfTheHomePresentedOverTheFirstScreenAndNothingElse)
{
    fetch();
    // The home stack is presented by another screen here, so the tab bar is not reached through
    // the window's root alone.
    showTabs(/*presentedByFirstScreen=*/true);
    auto* home = qobject_cast<TextToImageBaseViewController*>(tabs->viewControllers().first().get());
    ASSERT_TRUE(KitDriver::tap(home->toolsView()->seeAllButton())) << KitDriver::failureReason().toStdString();
    EXPECT_EQ(tabs->selectedIndex(), 1);

    // A strip on a screen of its own, with no tab bar anywhere: nothing happens.
    KitScope other;
    auto loose = std::make_shared<ViewController>();
    other.show(loose);
    // The parent view owns the strip and deletes it with itself. No layout places it, so its
    // geometry is set by hand below.
    auto* strip = new ToolsView(loose->view());
    strip->setGeometry(0, 0, 390, 240);
    strip->show();
    // The first tap left the tools tab selected. Going back to 0 makes a wrong hit on this tab bar
    // visible as 1.
    tabs->setSelectedIndex(0);
    ASSERT_TRUE(KitDriver::tap(strip->seeAllButton()));
    EXPECT_EQ(tabs->selectedIndex(), 0);
}

// A narrow window wraps a long tool name as it does the description below it: the name is whole.
TEST_F(ToolsTabTest, InANarrowWindowEveryToolsNameIsWhole)
{
    // The two long names are the ones that must wrap at this width; the short one shows that a
    // single line still fits.
    fetch({{"all_features_main_GIFs_thumbs",
            nlohmann::json::array({tool(1, "Generative fill with a prompt", true), tool(5, "Batch upscale of many photos"), tool(3, "Outpaint")})}});
    // Narrowed before the tabs are made, so the rows are laid out at 330 from the start.
    scope.window().resize(330, 600);
    showTabs();
    tabs->setSelectedIndex(1);
    ToolsViewController* tools = toolsTab();
    ASSERT_NE(tools, nullptr);
    QCoreApplication::processEvents();
    TableView* table = tools->toolsTableView();
    for (int row = 0; row < table->numberOfItems(0); ++row) {
        // Each row is brought into view first, since its cell is needed for measuring.
        table->scrollToItem(IndexPath::forItem(row), CollectionView::ScrollPosition::Top, false);
        table->layoutIfNeeded();
        auto* cell = qobject_cast<ToolTableViewCell*>(table->cellForRow(IndexPath::forItem(row)));
        ASSERT_TRUE(cell) << row;
        const Label* title = cell->titleLabel();
        // The text as drawn must equal the text as set, so a shortened name fails. Both are turned
        // into std::string so that a failure prints them readably.
        EXPECT_EQ(title->visibleText().toStdString(), title->text().toStdString()) << "row " << row;
        // The title's right edge, mapped into the cell, must not pass the cell's own: a title
        // starting at 100 and 200 wide ends at 300, which fits in a cell of 330.
        EXPECT_LE(title->mapTo(cell, QPoint(title->width(), 0)).x(), cell->width()) << "row " << row;
    }
}

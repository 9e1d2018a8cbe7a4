/*
 * Drives the inspiration strip, grid, sheet and start-page section, plus the community strip,
 * through real screens fed by a local test server. Two tests need no screen: one checks the
 * arithmetic of the card size and the other the shuffle. The rest fetch a configuration, show the
 * home or a bare page, tap, and then read the text-to-image detail in the input's view model,
 * where a try ends up. The random source, the cell configurer and the shared settings are
 * process-wide, so the fixture installs what it needs after its base is set up and clears the
 * first two again on the way out. Screens move on the kit's clock, so waiting means advancing that
 * clock between checks.
 */
#include "app/community/CommunityCell.h"
#include "app/community/CommunityViews.h"
#include "features/blocks/prompt/inspirations/CommunityView.h"
#include "features/blocks/prompt/inspirations/InspirationCell.h"
#include "features/blocks/prompt/inspirations/InspirationDetailViewController.h"
#include "features/blocks/prompt/inspirations/InspirationGridSection.h"
#include "features/blocks/prompt/inspirations/InspirationList.h"
#include "features/blocks/prompt/inspirations/InspirationScreens.h"
#include "features/blocks/prompt/inspirations/InspirationSmallCell.h"
#include "features/blocks/prompt/inspirations/InspirationView.h"
#include "features/blocks/prompt/inspirations/InspirationViewController.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/base/IndexPath.h"
#include "platform/kit/views/ScrollView.h"
#include "tests/features/roads/text_to_image/input/InputFixture.h"
#include "ui/analytics/AnalyticalManager.h"
#include "ui/style/TextStyling.h"

#include <QSet>
#include <QTextBlock>
#include <QTextDocument>

#include <QVBoxLayout>

#include <cmath>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Flattens the entries to their prompts so orders can be compared as plain string lists. An entry
// without a prompt still takes a place, as an empty string, so the length stays that of the list.
QStringList prompts(const QList<Inspiration>& list)
{
    QStringList texts;
    for (const Inspiration& entry : list) texts << entry.prompt.value_or(QString());
    return texts;
}

// The home tab over the stand-in's inspirations and communities, pictures from its asset host.
class InspirationsTest : public InputFixture {
protected:
    void SetUp() override
    {
        // The base comes first because the server used on the next lines belongs to it.
        InputFixture::SetUp();
        server.setAssetsDir(QStringLiteral(ORNIVEL_STANDIN_ASSETS));
        // The shared settings are copied, changed in one field and put back whole, so what the
        // base set in the other fields survives.
        Settings settings = Settings::shared();
        settings.assetHost = server.assetsBaseUrl();
        Settings::setShared(settings);
        registerInspirationScreens();
        // Reverses the order: each draw takes the last place.
        InspirationList::setRandomSource([](quint64 bound) { return bound - 1; });
    }
    void TearDown() override
    {
        // An empty function takes the fixed source out again. Left in place, it would decide the
        // order in later tests, including the plain shuffle test that asks for the current source.
        InspirationList::setRandomSource({});
        // The community test installs a configurer that holds a reference to a local list. That
        // list is gone once the test body ends, so the configurer has to go before the base tears
        // its screens down.
        CommunityView::setCellConfigurer({});
        InputFixture::TearDown();
    }

    // Waits for an inspiration sheet to be the topmost controller with its presentation finished,
    // since a tap during the animation could miss. The result is null when another controller is
    // on top at the last check, so callers assert on it before use.
    InspirationViewController* sheet()
    {
        InspirationViewController* shown = nullptr;
        runUntil([&] {
            scope.advance(0.05);
            shown = qobject_cast<InspirationViewController*>(KitDriver::topMost(&scope.window()));
            return shown && !shown->isBeingPresented();
        });
        return shown;
    }

    // Like runUntil, but moves the kit's clock by 0.05 before each check. Conditions that depend
    // on an animation or transition need this, as the clock does not advance by waiting alone.
    // Returns false when the condition never came true in time.
    bool settled(std::function<bool()> condition)
    {
        return runUntil([&] {
            scope.advance(0.05);
            return condition();
        });
    }

    // Holds the window and the clock that sheet and settled advance; a screen has to be shown
    // through it to take part.
    KitScope scope;
};

} // namespace

TEST(InspirationGrid, TwoColumnsInWholePoints)
{
    // The width is cut to whole points before the height is taken from it. At 375, (375 - 32 - 10)
    // / 2 = 166.5 becomes 166, and 166 x 5 / 4 = 207.5 becomes 207; using 166.5 for the height
    // would have given 208. At 40 the insets and the gap need 42, so the size falls to zero
    // instead of going negative.
    struct Case { double width; QSizeF size; };
    const Case cases[] = {{375, {166, 207}}, {390, {174, 217}}, {414, {186, 232}}, {40, {0, 0}}};
    for (const Case& c : cases)
        EXPECT_EQ(InspirationDetailViewController::itemSize(c.width, QMarginsF(16, 16, 16, 16), 10), c.size) << c.width;
}

TEST(InspirationShuffle, EveryDrawOfTheSourceGivesADifferentOrderOfTheSameEntries)
{
    QList<Inspiration> list;
    for (const char* text : {"a", "b", "c", "d"}) {
        Inspiration entry;
        entry.prompt = QString(text);
        list << entry;
    }
    const QStringList sorted{"a", "b", "c", "d"};
    // Uniform means the source's equally likely draws map one to one onto the orders: each of
    // the 4 x 3 x 2 ways to draw gives another order, so all 24 come out once each.
    QSet<QStringList> orders;
    for (int way = 0; way < 24; ++way) {
        // The number of the way is read as mixed-radix digits, one for each draw. Way 5 gives 5 %
        // 4 = 1 with 1 left, then 1 % 3 = 1 with 0 left, then 0 % 2 = 0. Ways 0 to 23 give 24
        // different digit triples, so an unbiased shuffle has to give 24 different orders.
        int rest = way;
        QList<quint64> bounds;
        const QStringList order = prompts(InspirationList::shuffled(list, [&](quint64 bound) {
            bounds << bound;
            const quint64 draw = quint64(rest) % bound;
            // Dividing by the same bound drops the digit just used; without it the draws would
            // depend on each other and some ways would repeat.
            rest /= int(bound);
            return draw;
        }));
        EXPECT_EQ(bounds, (QList<quint64>{4, 3, 2})) << "one draw for each place but the last, each within its bound";
        // Sorting a copy shows that nothing was lost or doubled, whatever the order is.
        QStringList entries = order;
        entries.sort();
        EXPECT_EQ(entries, sorted) << order.join(u',').toStdString();
        orders.insert(order);
    }
    EXPECT_EQ(orders.size(), 24);

    // One entry and no entry are the edges: there is nothing to exchange, and the list comes back
    // as it was.
    EXPECT_EQ(prompts(InspirationList::shuffled(list.mid(0, 1), [](quint64) { return 0; })), QStringList{"a"});
    EXPECT_TRUE(InspirationList::shuffled({}, [](quint64) { return 0; }).isEmpty());
    // The order from the installed source cannot be foretold, so the check is that the same
    // entries come back.
    QStringList shuffled = prompts(InspirationList::shuffled(list, InspirationList::randomSource()));
    shuffled.sort();
    EXPECT_EQ(shuffled, sorted);
}

TEST_F(InspirationsTest, TryingFromTheStripFillsTheTextToImageSettings)
{
    // Replaces the fixture's source before the home is built, so the strip's order is known. With
    // draws of zero the glasshouse entry comes first here, whereas the grid tests find the harbour
    // entry first.
    InspirationList::setRandomSource([](quint64) { return 0; });
    fetch();
    showHome(scope);
    InspirationView* strip = homeTab->inspirationView();
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(strip->inspirations.size(), 4);
    EXPECT_EQ(strip->inspirations[0].prompt, QString("an overgrown glasshouse full of ferns, light through broken panes"));
    ASSERT_EQ(strip->delegate(), static_cast<InspirationViewDelegate*>(homeTab.get()));
    CollectionView* cells = strip->inspirationCollectionView();
    // Brings the strip into the viewport, 200 below its top edge. The position is mapped into the
    // scroll view's content, because the strip's own coordinates say nothing about the offset to
    // scroll to.
    homeTab->mainScrollView()->setContentOffset(QPoint(0, strip->mapTo(homeTab->mainScrollView()->contentView(), QPoint(0, 0)).y() - 200));
    // The cell is looked up anew at each check, as it may not exist yet and its picture arrives
    // later from the server.
    ASSERT_TRUE(settled([&] {
        auto* cell = qobject_cast<InspirationSmallCell*>(cells->cellForItem(IndexPath::forItem(0)));
        return cell && !cell->imageView()->image().isNull();
    }));
    InputFixture::shoot(scope, "inspirations_strip", "Ornivel");

    // Counted before any sheet opens, for the comparison at the end. The event is expected once
    // and then no more: a count of 0 has to become 1, while a count already above 0, left by an
    // earlier test in the same process, has to stay.
    const int tries = AnalyticalManager::shared().sentEvents().count("Inspirations_Try");
    ASSERT_TRUE(KitDriver::tapItem(cells, IndexPath::forItem(0)));
    InspirationViewController* shown = sheet();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->modalPresentationStyle(), ModalPresentationStyle::OverFullScreen);
    EXPECT_EQ(shown->delegate(), static_cast<InspirationDelegate*>(homeTab.get()));
    EXPECT_EQ(plainTextOf(shown->prompt()), QString("an overgrown glasshouse full of ferns, light through broken panes"));
    // The label's text is HTML, so the line height is read by parsing it into a document and
    // asking its first block, which holds it as a percentage.
    QTextDocument promptShown;
    promptShown.setHtml(shown->prompt()->text());
    EXPECT_EQ(promptShown.begin().blockFormat().lineHeight(), 122) << "line height 1.22 of the font's";
    ASSERT_TRUE(settled([&] { return !shown->imageView()->image().isNull(); }));
    auto* shade = shown->imageView()->findChild<QWidget*>(QStringLiteral("gradient"));
    ASSERT_NE(shade, nullptr);
    EXPECT_EQ(shade->geometry(), shown->imageView()->rect()) << "the shade lies over the whole picture";
    InputFixture::shoot(scope, "inspirations_sheet", "Ornivel");

    // The picture and the prompt do not close it; the bare background does.
    ASSERT_TRUE(KitDriver::tap(shown->imageView()));
    EXPECT_EQ(KitDriver::topMost(&scope.window()), shown);
    ASSERT_TRUE(KitDriver::tapAt(shown->view(), QPointF(10, 10)));
    ASSERT_TRUE(settled([&] { return homeTab->presentedViewController() == nullptr; }));

    // Opens a fresh sheet, since the one before was dismissed without a try.
    ASSERT_TRUE(KitDriver::tapItem(cells, IndexPath::forItem(0)));
    shown = sheet();
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(KitDriver::tap(shown->tryButton()));
    // Waits for the seed as well as for the sheet to go, so the fields are not read before the try
    // has filled them.
    ASSERT_TRUE(settled([&] { return homeTab->presentedViewController() == nullptr && input->viewModel.TTIDetailObject.seed; }));
    const TextToImageDetail& job = input->viewModel.TTIDetailObject;
    EXPECT_EQ(job.prompt, QString("an overgrown glasshouse full of ferns, light through broken panes"));
    EXPECT_EQ(job.style_id, 33);
    EXPECT_EQ(job.styleIdentifierId, 3);
    EXPECT_EQ(job.seed, 907114u);
    EXPECT_EQ(job.aspect_ratio, QString("3:4"));
    EXPECT_EQ(AnalyticalManager::shared().sentEvents().count("Inspirations_Try"), tries == 0 ? 1 : tries);
    ASSERT_TRUE(settled([&] { return homeTab->mainScrollView()->contentOffset().y() == 0; })) << "scrolled to the top";
}

TEST_F(InspirationsTest, TheGridShowsTheRemoteOrderAndATryEndsOnTheHome)
{
    fetch();
    showHome(scope);
    ASSERT_TRUE(KitDriver::tap(homeTab->inspirationView()->seeAllButton())) << KitDriver::failureReason().toStdString();
    InspirationDetailViewController* grid = nullptr;
    ASSERT_TRUE(settled([&] {
        // The cast gives null while the home is still on top, so the wait covers both the push and
        // its transition.
        grid = qobject_cast<InspirationDetailViewController*>(navigation->topViewController());
        return grid && !navigation->isTransitioning();
    }));
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    CollectionView* cells = grid->inspirationCollectionView();
    // Layout is forced so that the first cell exists when it is asked for.
    cells->layoutIfNeeded();
    ASSERT_EQ(cells->numberOfItems(0), 4);
    auto* first = qobject_cast<InspirationCell*>(cells->cellForItem(IndexPath::forItem(0)));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->prompt()->text(), QString("a quiet harbour at dawn, fishing boats, mist over the water")) << "remote order";
    // The size is worked out from the width the grid really has, so the check holds at whatever
    // width the window is shown.
    EXPECT_EQ(cells->layoutAttributesForItem(IndexPath::forItem(0))->frame.size(),
              InspirationDetailViewController::itemSize(cells->viewport()->width(), InspirationDetailViewController::kSectionInset, 10));
    ASSERT_TRUE(settled([&] { return !first->imageView()->image().isNull(); }));
    InputFixture::shoot(scope, "inspirations_grid", "Inspirations");

    // The fourth entry is chosen because it has no seed, which shows that an absent value is
    // passed on as absent.
    ASSERT_TRUE(KitDriver::tapItem(cells, IndexPath::forItem(3)));
    InspirationViewController* shown = sheet();
    ASSERT_NE(shown, nullptr);
    // The sheet reports to the grid here and not to the home, so the try has to pass through the
    // grid, which then leaves the stack.
    EXPECT_EQ(shown->delegate(), static_cast<InspirationDelegate*>(grid));
    ASSERT_TRUE(KitDriver::tap(shown->tryButton()));
    ASSERT_TRUE(settled([&] { return navigation->viewControllers().size() == 1 && !navigation->isTransitioning(); }));
    const TextToImageDetail& job = input->viewModel.TTIDetailObject;
    EXPECT_EQ(job.prompt, QString("an apple orchard in late autumn, low sun, long shadows"));
    EXPECT_FALSE(job.seed.has_value()) << "a seed the inspiration lacks stays absent";
    EXPECT_EQ(job.aspect_ratio, QString("4:3"));
}

TEST_F(InspirationsTest, ACardsTryOnTheGridFillsTheHomeAndLeavesTheGrid)
{
    fetch();
    showHome(scope);
    // The home holds another job first, so that every field the card carries is seen to change.
    TextToImageDetail other = input->viewModel.TTIDetailObject;
    // Each value differs from the harbour card's, so a field the try failed to write would show up
    // below.
    other.prompt = QStringLiteral("a red bicycle against a wall");
    other.style_id = 99;
    other.styleIdentifierId = 9;
    other.modelIdentifier = 7;
    other.aspect_ratio = QStringLiteral("1:1");
    input->viewModel.updateDetail(other);
    ASSERT_TRUE(KitDriver::tap(homeTab->inspirationView()->seeAllButton())) << KitDriver::failureReason().toStdString();
    InspirationDetailViewController* grid = nullptr;
    ASSERT_TRUE(settled([&] {
        grid = qobject_cast<InspirationDetailViewController*>(navigation->topViewController());
        return grid && !navigation->isTransitioning();
    }));
    CollectionView* cells = grid->inspirationCollectionView();
    cells->layoutIfNeeded();
    auto* card = qobject_cast<InspirationCell*>(cells->cellForItem(IndexPath::forItem(0)));
    ASSERT_TRUE(card);
    ASSERT_EQ(card->prompt()->text(), QString("a quiet harbour at dawn, fishing boats, mist over the water"));

    // Pressed twice quickly: one try, one step back.
    ASSERT_TRUE(KitDriver::tap(card->tryButton())) << KitDriver::failureReason().toStdString();
    // The result is not asserted: the first tap may already have set the grid leaving, so this one
    // may or may not land. What counts is that the state below is that of a single try.
    KitDriver::tap(card->tryButton());
    ASSERT_TRUE(settled([&] { return !navigation->isTransitioning(); }));
    EXPECT_EQ(navigation->viewControllers().size(), 1u) << "the grid is gone, the home stays";
    EXPECT_EQ(navigation->topViewController(), homeTab.get());
    const TextToImageDetail& job = input->viewModel.TTIDetailObject;
    EXPECT_EQ(job.prompt, QString("a quiet harbour at dawn, fishing boats, mist over the water"));
    EXPECT_EQ(job.style_id, 31);
    EXPECT_EQ(job.styleIdentifierId, 1);
    // The 7 set above is not kept. The model has to be the one a freshly made detail has, so a try
    // does not carry over the earlier job's model.
    EXPECT_EQ(job.modelIdentifier, TextToImageDetail::init().modelIdentifier);
    EXPECT_EQ(job.aspect_ratio, QString("16:9"));
    EXPECT_EQ(job.seed, 48213u);
}

TEST_F(InspirationsTest, TheCommunityStripShowsEveryRemoteCommunity)
{
    // The shell's cards, as the program installs them.
    registerCommunityViews();
    // Filled by the configurer below, to show that the strip asked it to fill its cells.
    QStringList configured;
    CommunityView::setCellConfigurer([&](CollectionViewCell& cell, const Community& community) {
        configured << community.name.value_or(QString());
        if (auto* card = qobject_cast<CommunityCell*>(&cell)) card->configure(community);
    });
    fetch();
    showHome(scope);
    CommunityView* communities = homeTab->communityView();
    ASSERT_NE(communities, nullptr);
    communities->reload();
    const int count = int(CommunityView::communities().size());
    // Without this check, equal counts of zero would let the next line pass with no strip at all.
    ASSERT_GT(count, 0);
    EXPECT_EQ(communities->communityCollectionView()->numberOfItems(0), count);
    communities->communityCollectionView()->layoutIfNeeded();
    EXPECT_FALSE(configured.isEmpty());
    homeTab->mainScrollView()->setContentOffset(QPoint(0, communities->mapTo(homeTab->mainScrollView()->contentView(), QPoint(0, 0)).y() - 400));
    QCoreApplication::processEvents();
    ASSERT_TRUE(settled([&] {
        auto* card = qobject_cast<CommunityCell*>(communities->communityCollectionView()->cellForItem(IndexPath::forItem(0)));
        return card && card->community().has_value();
    }));
    InputFixture::shoot(scope, "inspirations_community_strip", "Ornivel");

    // An empty array replaces the communities. The strip does not have to notice the fetch by
    // itself; the reload makes it look again.
    fetch({{"communities_on_homescreen", nlohmann::json::array()}});
    communities->reload();
    EXPECT_TRUE(communities->isHidden()) << "no communities, no strip";
}

namespace {
// A bare page that keeps each inspiration it is told to try, in order. The optional is stored as
// it came, so a call without an inspiration would be seen too.
struct RecordingStartPage : ViewController, InspirationDelegate {
    QList<std::optional<Inspiration>> tried;
    void tryInspiration(const std::optional<Inspiration>& inspiration) override { tried << inspiration; }
};
} // namespace

// The remix and inpainting start pages' section: heading and 4:5 cards while the list has entries,
// as tall as its content; nothing at all for an empty list. A card opens the sheet, whose try
// comes to the page, as does the card's own try button.
TEST_F(InspirationsTest, TheStartPagesSectionShowsCardsUnderItsHeadingAndNothingWhenEmpty)
{
    // The filled list runs first and the empty one second, each with a new page and section.
    for (const bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "empty list" : "stand-in's list");
        if (empty) fetch({{"inspirations", nlohmann::json::array()}});
        else fetch();
        auto page = std::make_shared<RecordingStartPage>();
        auto* section = new InspirationGridSection(page.get(), page->view());
        auto* column = new QVBoxLayout(page->view());
        // The stretch takes the height that is left over, so the section is not pulled taller than
        // its content and the height check means something.
        column->addWidget(section);
        column->addStretch(1);
        scope.show(page);
        CollectionView* grid = section->collectionView();
        // The content height may be fractional, so the grid is expected at the next whole point
        // above it. Waiting is needed because the layout settles over several turns of the event
        // loop.
        ASSERT_TRUE(runUntil([&] { return grid->height() == (empty ? 0 : int(std::ceil(grid->contentSize().height()))); }));
        EXPECT_EQ(section->headingLabel()->isVisible(), !empty);
        if (empty) {
            EXPECT_EQ(grid->height(), 0);
            continue;
        }
        EXPECT_GT(grid->height(), 0);
        grid->layoutIfNeeded();
        const QSizeF card = grid->cellForItem(IndexPath::forItem(0))->size();
        EXPECT_EQ(card, InspirationGridSection::cardSize(grid->viewport()->width()));
        // The height is the width plus a quarter of it, in whole points: a width of 166 gives 166
        // + 41 = 207.
        EXPECT_EQ(int(card.height()), int(card.width()) + int(card.width()) / 4);

        const Inspiration first = InspirationList::current().first();
        auto* cell = qobject_cast<InspirationCell*>(grid->cellForItem(IndexPath::forItem(0)));
        ASSERT_TRUE(cell);
        // Clicking the button directly reports at once, with no sheet between, so the page can be
        // checked on the next line.
        cell->tryButton()->click();
        ASSERT_EQ(page->tried.size(), 1);
        EXPECT_EQ(page->tried.last(), first);

        ASSERT_TRUE(KitDriver::tapItem(grid, IndexPath::forItem(0)));
        auto* shown = qobject_cast<InspirationViewController*>(page->presentedViewController());
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->inspiration, first);
        ASSERT_TRUE(KitDriver::tap(shown->tryButton()));
        // The sheet's try is the second entry after the card's own, and it may come only once the
        // sheet has moved on, so the clock is advanced while waiting.
        ASSERT_TRUE(settled([&] { return page->tried.size() == 2; }));
        EXPECT_EQ(page->tried.last(), first);
    }
}

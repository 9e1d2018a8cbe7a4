/*
 * Takes remote configuration documents through the tutorials list, a feature's grid and the video
 * preview. Each test activates a document before it opens a screen, because the screens draw on
 * the shared home state that the activation fills. No real video plays: tests move the scope's
 * clock past the start delay, hand the player frames themselves and report the end through
 * playToEnd(). Being online or offline is an override that tests switch, and it decides whether a
 * preview starts by itself.
 */
#include "features/roads/onboarding/FeatureTutorialViewController.h"
#include "features/roads/onboarding/FeatureVideoView.h"
#include "features/roads/onboarding/LearnOtherFeaturesTableViewCell.h"
#include "features/roads/onboarding/TutorialTableViewCell.h"
#include "features/roads/onboarding/TutorialsViewController.h"
#include "features/roads/onboarding/VideoPreviewCollectionViewCell.h"
#include "features/roads/onboarding/VideoPreviewViewController.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/focus/KeyboardFocus.h"
#include "platform/kit/lists/TableView.h"
#include "platform/net/Reachability.h"
#include "tests/features/roads/onboarding/OnboardingFixture.h"
#include "ui/controls/EnhancedAVPlayer.h"
#include "ui/dialogs/NavigationBarBackButtonView.h"

#include <QAccessible>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// The three features differ on purpose: the first has a video in every entry, the second has an
// entry without one, which halts the sequence, and the third has an empty list, which still counts
// as a list of tutorials.
constexpr char kThree[] = R"({"all_tutorials": [
  {"featureName": "Text to image", "featureDesc": "Write a prompt, get a picture.", "tutorials": [
    {"image": "tutorials/prompt.png", "video": "tutorials/prompt.mp4", "duration": "0:42", "description": "Writing a good prompt"},
    {"image": "tutorials/styles.png", "video": "tutorials/styles.mp4", "duration": "0:35", "description": "Models and styles"},
    {"image": "tutorials/fill.png", "video": "tutorials/seeds.mp4", "duration": "0:20", "description": "Seeds"}]},
  {"featureName": "Image remix", "featureDesc": "Turn your picture into something new.", "tutorials": [
    {"image": "tutorials/remix.png", "video": "tutorials/remix.mp4", "duration": "0:51", "description": "Remix modes"},
    {"image": "tutorials/fill.png", "duration": "0:10", "description": "No video yet"}]},
  {"featureName": "Generative fill", "tutorials": []}]})";

void playToEnd(EnhancedAVPlayer* player)
{
    // The pause comes first because a receiver of the signal may go on to the next video; pausing
    // after the signal could stop what it had just started.
    player->pause();
    emit player->didPlayToEnd();
}

class TutorialsTest : public OnboardingFixture {
protected:
    std::shared_ptr<TutorialsViewController> open()
    {
        auto list = Storyboard("Help").instantiate<TutorialsViewController>("TutorialsViewController");
        EXPECT_NE(list, nullptr);
        // Each call makes a new navigation controller and drops the previous one, so a test may
        // open the list once per document.
        navigation = std::make_shared<NavigationController>(std::make_shared<ViewController>());
        // Hidden beforehand, so that a bar seen later was brought back by the list.
        navigation->setNavigationBarHidden(true);
        scope->show(navigation);
        // Pushed without animation, so there is no transition to wait for before the list is used.
        if (list) navigation->pushViewController(list, false);
        return list;
    }

    // What the list shows, row by row: a feature's name or "invitation".
    static QStringList rows(TutorialsViewController& list)
    {
        QStringList shown;
        TableView* table = list.tableView();
        const int count = list.numberOfItems(*table, 0);
        for (int row = 0; row < count; ++row) {
            // The cells are asked of the data source and not of the table, so rows outside the
            // visible part count too and no layout has to happen first.
            CollectionViewCell* cell = list.cellForItem(*table, IndexPath::forRow(row));
            // A cell of neither kind adds nothing, so it shows up as a missing entry when the
            // result is compared.
            if (qobject_cast<LearnOtherFeaturesTableViewCell*>(cell))
                shown << QStringLiteral("invitation");
            else if (auto* feature = qobject_cast<TutorialTableViewCell*>(cell))
                shown << feature->featureName()->text();
        }
        return shown;
    }

    static VideoPreviewViewController* preview(ViewController* from)
    {
        // Null both when nothing is presented and when something other than a preview is, so tests
        // can also wait on it for the dismissal.
        return qobject_cast<VideoPreviewViewController*>(from->presentedViewController());
    }

    std::shared_ptr<NavigationController> navigation;
};

TEST_F(TutorialsTest, RowsShowTheFirstFeatureThenTheInvitationThenTheRest)
{
    struct Case {
        const char* name;
        QByteArray json;
        QStringList rows;
    };
    // The invitation follows the first feature and needs a second one after it, so the single
    // feature stands alone. In the third document group B has no tutorials key at all: that costs
    // the whole document, group A included, and leaves the same placeholder as an empty list. The
    // placeholder is itself a feature row, with its text in the name label.
    for (const Case& c : {Case{"three", kThree, {"Text to image", "invitation", "Image remix", "Generative fill"}},
                          Case{"one", R"({"all_tutorials": [{"featureName": "Only", "tutorials": []}]})", {"Only"}},
                          Case{"a group without tutorials", R"({"all_tutorials": [{"featureName": "A", "tutorials": []}, {"featureName": "B"}]})",
                               {"No tutorials yet"}},
                          Case{"none", R"({"all_tutorials": []})", {"No tutorials yet"}}}) {
        // Names the case in each failure message, as the checks are the same lines for all four.
        SCOPED_TRACE(c.name);
        activate(c.json);
        auto list = open();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(rows(*list), c.rows);
    }
}

TEST_F(TutorialsTest, AStripCardPlaysItsVideoAndTheFollowingOnesThenRests)
{
    activate(kThree);
    auto list = open();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    TableView* table = list->tableView();
    // Cells appear once the table has laid itself out, so the rows are waited for before one is
    // fetched.
    ASSERT_TRUE(runUntil([&] { return table->visibleCells().size() >= 3; }));
    auto* row = qobject_cast<TutorialTableViewCell*>(table->cellForRow(IndexPath::forRow(0)));
    ASSERT_NE(row, nullptr);
    CollectionView* strip = row->tutorialVideosCollectionView();
    ASSERT_TRUE(runUntil([&] { return strip->visibleCells().size() == 3; }));
    // Item 1 is the middle one of three, which leaves exactly one video to follow it.
    auto* card = qobject_cast<VideoPreviewCollectionViewCell*>(strip->cellForItem(IndexPath{0, 1}));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->size(), QSize(160, strip->height()));
    EXPECT_EQ(card->videoDescriptionLabel()->text(), "Models and styles");
    EXPECT_EQ(card->videoDurationLabel()->text(), "0:35");
    ASSERT_TRUE(runUntil([&] { return !card->backgroundImage()->image().isNull(); }));
    screenshot(QStringLiteral("tutorials-list"), "Tutorials");

    ASSERT_TRUE(KitDriver::tapItem(strip, IndexPath{0, 1}));
    VideoPreviewViewController* video = preview(list.get());
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->modalPresentationStyle(), ModalPresentationStyle::OverFullScreen);
    EnhancedAVPlayer* player = video->video()->player();
    // The document holds a relative path; the full address is the asset host that activate() set,
    // followed by that path.
    EXPECT_EQ(player->currentItem(), QUrl(server.assetsBaseUrl() + "tutorials/styles.mp4"));
    // The video is loaded but at rest: a rate of 0 means not playing, and the start waits for the
    // clock.
    EXPECT_EQ(player->rate(), 0);
    scope->advance(1.0);
    EXPECT_GT(player->rate(), 0) << "online, it starts a second after loading";

    playToEnd(player);
    // The end of entry 1 moves the preview to entry 2 at once; playback of it waits for another
    // second.
    EXPECT_EQ(video->videoIndex, 2);
    EXPECT_EQ(player->currentItem(), QUrl(server.assetsBaseUrl() + "tutorials/seeds.mp4"));
    scope->advance(1.0);
    EXPECT_GT(player->rate(), 0);
    playToEnd(player);
    // A full start delay passes after the end, so a start still waiting to happen would show in
    // the rate.
    scope->advance(1.0);
    EXPECT_EQ(video->videoIndex, 2) << "the last video ends the sequence";
    EXPECT_EQ(player->rate(), 0);
    ASSERT_TRUE(runUntil([&] { return !video->video()->thumbnailImageView()->image().isNull(); }));
    screenshot(QStringLiteral("tutorial-video"), "Tutorials");
    ASSERT_TRUE(KitDriver::tap(video->closeButton()));
    ASSERT_TRUE(runUntil([&] { return preview(list.get()) == nullptr; }));

    // Offline nothing starts by itself; an entry without a video stops the sequence there.
    Reachability::setTestOverride(false);
    // The second feature is in row 2, since the invitation takes row 1.
    auto* remix = qobject_cast<TutorialTableViewCell*>(table->cellForRow(IndexPath::forRow(2)));
    ASSERT_NE(remix, nullptr);
    ASSERT_TRUE(runUntil([&] { return remix->tutorialVideosCollectionView()->visibleCells().size() == 2; }));
    ASSERT_TRUE(KitDriver::tapItem(remix->tutorialVideosCollectionView(), IndexPath{0, 0}));
    video = preview(list.get());
    ASSERT_NE(video, nullptr);
    // Twice the start delay, so the rate of 0 below is not just a start that has yet to come.
    scope->advance(2.0);
    EXPECT_EQ(video->video()->player()->rate(), 0);
    playToEnd(video->video()->player());
    // The index moves on to the entry without a video, while the player keeps the item it had.
    EXPECT_EQ(video->videoIndex, 1);
    EXPECT_EQ(video->video()->player()->currentItem(), QUrl(server.assetsBaseUrl() + "tutorials/remix.mp4")) << "nothing new for it";
}

// Every row has its own See all: a screen reader tells them apart by the feature each row shows.
TEST_F(TutorialsTest, EachSeeAllReadsWithTheFeatureOfItsRow)
{
    activate(kThree);
    auto list = open();
    ASSERT_NE(list, nullptr);
    TableView* table = list->tableView();
    QStringList read;
    for (int row = 0; row < list->numberOfItems(*table, 0); ++row) {
        auto* feature = qobject_cast<TutorialTableViewCell*>(list->cellForItem(*table, IndexPath::forRow(row)));
        // The invitation row has no See all and is passed over.
        if (!feature) continue;
        // The name is read through Qt's accessibility interface, as a screen reader would get it,
        // and not from the label's visible text.
        QAccessibleInterface* seeAll = QAccessible::queryAccessibleInterface(feature->seeAllBtnLabel());
        ASSERT_NE(seeAll, nullptr);
        read << seeAll->text(QAccessible::Name);
    }
    // The feature with an empty list has a See all too. The parentheses around the list are needed
    // because the preprocessor would otherwise split the macro's arguments at the commas inside
    // the braces.
    EXPECT_EQ(read, (QStringList{"See all Text to image", "See all Image remix", "See all Generative fill"}));
}

TEST_F(TutorialsTest, SeeAllOpensTheFeatureGridWithCardsHalfItsWidth)
{
    activate(kThree);
    auto list = open();
    ASSERT_NE(list, nullptr);
    TableView* table = list->tableView();
    ASSERT_TRUE(runUntil([&] { return table->visibleCells().size() >= 1; }));
    auto* row = qobject_cast<TutorialTableViewCell*>(table->cellForRow(IndexPath::forRow(0)));
    ASSERT_NE(row, nullptr);
    // The tap goes to the label inside the row, since the row itself does not react to being
    // selected.
    ASSERT_TRUE(KitDriver::tap(row->seeAllBtnLabel())) << KitDriver::failureReason().toStdString();
    auto* grid = qobject_cast<FeatureTutorialViewController*>(navigation->topViewController());
    ASSERT_NE(grid, nullptr);
    // The feature's name travels with the push: it is the grid's title and the text of the back
    // control.
    EXPECT_EQ(grid->featureTitle, "Text to image");
    auto* back = KitDriver::find<NavigationBarBackButtonView>(navigation->view(), QStringLiteral("navigationBarBackButtonView"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->title(), "Text to image");

    CollectionView* cards = grid->featureCollectionView();
    ASSERT_TRUE(runUntil([&] { return cards->visibleCells().size() == 3; }));
    // Two cards share a line, each 1.45 times as high as wide: a viewport of 360 gives cards of
    // 180 by 261. The tolerance of one pixel leaves room for rounding to whole pixels.
    const double width = cards->viewport()->width() / 2.0;
    for (int item = 0; item < 3; ++item) {
        CollectionViewCell* card = cards->cellForItem(IndexPath{0, item});
        ASSERT_NE(card, nullptr);
        EXPECT_NEAR(card->width(), width, 1.0);
        EXPECT_NEAR(card->height(), width * 1.45, 1.0);
    }
    // The card is looked up anew on each try, and a missing one counts as not ready yet.
    ASSERT_TRUE(runUntil([&] {
        auto* last = qobject_cast<VideoPreviewCollectionViewCell*>(cards->cellForItem(IndexPath{0, 2}));
        return last && !last->backgroundImage()->image().isNull();
    }));
    screenshot(QStringLiteral("tutorials-feature-grid"), "Text to image");

    // The last card plays once and stops.
    ASSERT_TRUE(KitDriver::tapItem(cards, IndexPath{0, 2}));
    VideoPreviewViewController* video = preview(grid);
    ASSERT_NE(video, nullptr);
    // The start delay is let pass first, so that the end is reported for a video that was playing.
    scope->advance(1.0);
    playToEnd(video->video()->player());
    // Item 2 is the last of the feature, so the index has nowhere to go and the player stays at
    // rest.
    EXPECT_EQ(video->videoIndex, 2);
    EXPECT_EQ(video->video()->player()->rate(), 0);
}

} // namespace

TEST_F(TutorialsTest, APausedOrFinishedPreviewRestsOnItsVideosFrameAndNotOnTheStill)
{
    activate(kThree);
    auto list = open();
    ASSERT_NE(list, nullptr);
    // The entries come from the same use case the program offers, which has a result because the
    // document was activated before. The first feature has three entries with videos.
    const QList<Tutorials> tutorials = HomeViewModel::shared().remoteConfigUseCases.getAllTutorials->execute()->first().tutorials;
    // Starting at entry 1 leaves two videos to go through, 1 and then 2.
    auto video = VideoPreviewViewController::present(list.get(), tutorials, 1);
    ASSERT_TRUE(runUntil([&] { return video->view()->isVisible(); }));
    ImageView* still = video->video()->thumbnailImageView();
    EnhancedAVPlayer* player = video->video()->player();
    ASSERT_TRUE(runUntil([&] { return !still->image().isNull(); }));
    // A plain coloured picture is enough, since the checks ask whether a frame has arrived and not
    // what it shows.
    QImage frame(32, 18, QImage::Format_RGB32);
    frame.fill(Qt::darkCyan);
    // Each video: the still until its first frame, then the video, playing or not.
    for (int index : {1, 2}) {
        SCOPED_TRACE(index);
        // On the second pass this also confirms that the end reported by the first pass moved the
        // preview on.
        ASSERT_EQ(video->videoIndex, index);
        runPending();
        // On the second pass the previous video has already shown a frame, so the still must have
        // come back for the new one.
        EXPECT_TRUE(still->isVisible()) << "no frame of this video yet";
        scope->advance(1.0);
        ASSERT_GT(player->rate(), 0);
        player->deliverFrame(frame);
        ASSERT_TRUE(runUntil([&] { return still->isHidden(); }));
        ASSERT_TRUE(KitDriver::tap(video->playPauseButton()));
        ASSERT_EQ(player->rate(), 0);
        runPending();
        EXPECT_TRUE(still->isHidden()) << "a pause keeps the frame";
        // The second tap resumes playback, so the end below comes to a running video. After entry
        // 1 it brings up entry 2; after entry 2 nothing follows.
        ASSERT_TRUE(KitDriver::tap(video->playPauseButton()));
        playToEnd(player);
    }
    // Time for a further start to happen, had one been arranged after the last video.
    scope->advance(1.0);
    EXPECT_EQ(player->rate(), 0);
    runPending();
    EXPECT_TRUE(still->isHidden()) << "the screen rests on the end of the last video";
}

TEST_F(TutorialsTest, APreviewThatCannotPlayItsVideoSaysSoInsteadOfOfferingPause)
{
    activate(kThree);
    auto list = open();
    ASSERT_NE(list, nullptr);
    const QList<Tutorials> tutorials = HomeViewModel::shared().remoteConfigUseCases.getAllTutorials->execute()->first().tutorials;

    // Offline: the panel says why nothing plays, and Play, pressed anyway, does not turn into Pause.
    Reachability::setTestOverride(false);
    // The override is set before this, so the preview is offline from its first moment.
    auto video = VideoPreviewViewController::present(list.get(), tutorials, 0);
    ASSERT_TRUE(runUntil([&] { return video->view()->isVisible(); }));
    // Waits past the point where an online preview would have started.
    scope->advance(2.0);
    EXPECT_TRUE(video->unavailableLabel()->isVisible());
    EXPECT_FALSE(video->unavailableLabel()->text().isEmpty());
    ASSERT_TRUE(KitDriver::tap(video->playPauseButton()));
    EXPECT_EQ(video->playPauseButton()->title(), QStringLiteral("Play"));
    EXPECT_TRUE(video->unavailableLabel()->isVisible());
    screenshot(QStringLiteral("tutorial-video-offline"), "Tutorials");
    ASSERT_TRUE(KitDriver::tap(video->closeButton()));
    // The first preview has to be gone before the same list presents another.
    ASSERT_TRUE(runUntil([&] { return preview(list.get()) == nullptr; }));

    // Online, a video that does not load says so as well; its first frame takes the notice away.
    Reachability::setTestOverride(true);
    video = VideoPreviewViewController::present(list.get(), tutorials, 0);
    ASSERT_TRUE(runUntil([&] { return video->view()->isVisible(); }));
    // A new preview does not inherit the notice that the offline one showed.
    EXPECT_FALSE(video->unavailableLabel()->isVisible());
    scope->advance(1.0);
    EnhancedAVPlayer* player = video->video()->player();
    // The failure is reported by hand, since the players run without a playback module.
    emit player->didFailToPlay();
    EXPECT_TRUE(video->unavailableLabel()->isVisible());
    EXPECT_EQ(video->playPauseButton()->title(), QStringLiteral("Play"));
    // The player is started directly and not through the button; the notice is checked once the
    // frame has followed.
    player->play();
    QImage frame(32, 18, QImage::Format_RGB32);
    frame.fill(Qt::darkCyan);
    player->deliverFrame(frame);
    EXPECT_FALSE(video->unavailableLabel()->isVisible());
    // With the player running and a picture on show there is something to pause, so the button
    // changes its title.
    EXPECT_EQ(video->playPauseButton()->title(), QStringLiteral("Pause"));
}

// A row only holds its See all and its cards: they are the keys' stops and a screen reader's
// presses, the row itself neither (selecting it would do nothing), the invitation neither.
TEST_F(TutorialsTest, TheRowsAreNoStopsOnlyTheirSeeAllAndCards)
{
    activate(kThree);
    auto list = open();
    ASSERT_NE(list, nullptr);
    TableView* table = list->tableView();
    ASSERT_TRUE(runUntil([&] { return table->visibleCells().size() >= 3; }));
    auto* first = qobject_cast<TutorialTableViewCell*>(table->cellForRow(IndexPath::forRow(0)));
    ASSERT_NE(first, nullptr);
    // The strip lays out its cards separately from the table, so a visible row may not have them
    // yet.
    ASSERT_TRUE(runUntil([&] { return !first->tutorialVideosCollectionView()->visibleCells().isEmpty(); }));
    CollectionViewCell* card = first->tutorialVideosCollectionView()->visibleCells().first();
    // The order is a list taken at this moment, so the row and its cards must exist before it is
    // asked for.
    const QList<QWidget*> order = KeyboardFocus::tabOrder(list->view());
    // A widget without an accessibility interface, or without actions, counts as not pressable
    // instead of failing the test.
    const auto pressable = [](QWidget* w) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        return iface && iface->actionInterface() && iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction());
    };
    EXPECT_TRUE(order.contains(first->seeAllBtnLabel()));
    EXPECT_TRUE(order.contains(card));
    EXPECT_TRUE(pressable(card));
    // The table's visible cells are its rows, the invitation among them; the cards belong to the
    // strips and are not in this list.
    for (CollectionViewCell* row : table->visibleCells()) {
        EXPECT_FALSE(order.contains(row)) << KitDriver::nameOf(row).toStdString();
        EXPECT_FALSE(pressable(row)) << KitDriver::nameOf(row).toStdString();
    }
}

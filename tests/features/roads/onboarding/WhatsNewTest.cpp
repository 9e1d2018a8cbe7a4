/*
 * Checks the sheet that presents a new feature, the line that dates it and the full list behind
 * See all. Tests that need the sheet on screen get it from presentSheet(), with an Opener
 * recording what it reports and pushing the list in the way the home navigation would. The date
 * text reads a clock that SetUp() fixes and TearDown() takes away. Playback is led by hand: the
 * clock passes the start delay, frames are delivered, playToEnd() reports the end, and the network
 * override decides whether a video starts again or rests.
 */
#include "data/records/NewFeature.h"
#include "features/roads/onboarding/AllWhatsNewViewController.h"
#include "features/roads/onboarding/FeatureVideoView.h"
#include "features/roads/onboarding/WhatsNewDateText.h"
#include "features/roads/onboarding/WhatsNewTableViewCell.h"
#include "features/roads/onboarding/WhatsNewViewController.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/SheetDetent.h"
#include "platform/kit/controllers/SheetPresentationController.h"
#include "platform/kit/lists/TableView.h"
#include "platform/net/Reachability.h"
#include "tests/features/roads/onboarding/OnboardingFixture.h"
#include "ui/analytics/AnalyticalManager.h"
#include "ui/controls/EnhancedAVPlayer.h"
#include "ui/style/UIColor.h"

using namespace ornivel;
using namespace ornivel::test;

namespace {

// The first entry carries no flag and the two after it do, so the sheet has to pass over one and
// then stop at the first match. The last entry's unreadable date and absent version do not keep
// the document from decoding.
constexpr char kThree[] = R"({"features_in_whats_new": [
  {"feature_title": "Old", "description": "Shown in the list only.", "version": "1", "upload_date": "01-01-24", "video_path": "whatsnew/old.mp4"},
  {"feature_title": "Batch upscale", "description": "Enlarge many pictures in one go.", "version": "2", "upload_date": "05-03-24",
   "thumbnail": "whatsnew/batch-upscale.png", "video_path": "whatsnew/upscale.mp4", "enable_upon_app_open": true},
  {"feature_title": "Later", "upload_date": "not a date", "video_path": "whatsnew/later.mp4", "enable_upon_app_open": true}]})";

// The opener as the home navigation is: it pushes the list when asked.
class Opener : public WhatsNewBottomSheetDelegate {
public:
    // The controller is kept by reference, so it has to outlive the opener.
    explicit Opener(NavigationController& navigation) : m_navigation(navigation) {}
    void didTapSeeAllFeatures() override
    {
        calls << QStringLiteral("seeAll");
        m_navigation.pushViewController(std::make_shared<AllWhatsNewViewController>(), true);
    }
    void whatsNewDidClose(WhatsNewViewController*) override { calls << QStringLiteral("closed"); }
    // Kept in the order of arrival, which a test compares to see that the sheet closed before the
    // list was asked for.
    QStringList calls;

private:
    NavigationController& m_navigation;
};

// What a player does at the end of its video: it rests there (rate 0) and says so.
void playToEnd(EnhancedAVPlayer* player)
{
    // Pausing has to come before the signal: a looping view starts the video again while the
    // signal is handled, and a later pause would undo that.
    player->pause();
    emit player->didPlayToEnd();
}

// A frame as the playback hands one on once the video shows.
QImage frame()
{
    QImage image(32, 18, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image;
}

class WhatsNewTest : public OnboardingFixture {
protected:
    void SetUp() override
    {
        OnboardingFixture::SetUp();
        // Noon is two hours away and the day is 12 March 2024, whatever the day of the run; the
        // expected date texts are worked out from it.
        WhatsNewDateText::setClock([] { return QDateTime(QDate(2024, 3, 12), QTime(10, 0)); });
        navigation = std::make_shared<NavigationController>(std::make_shared<ViewController>());
        navigation->setNavigationBarHidden(true);
        scope->show(navigation);
    }
    void TearDown() override
    {
        // The clock is shared by the whole program, so an empty function takes the fixed one away
        // before the next test.
        WhatsNewDateText::setClock({});
        OnboardingFixture::TearDown();
    }

    std::shared_ptr<WhatsNewViewController> presentSheet(Opener& opener)
    {
        auto sheet = std::make_shared<WhatsNewViewController>();
        // The sheet is given the opener's address, so the caller has to keep the opener alive as
        // long as the sheet may report to it.
        sheet->setDelegate(&opener);
        if (auto* settings = sheet->sheetPresentationController()) {
            settings->setDetents({SheetDetent::large()});
            settings->setPrefersGrabberVisible(true);
        }
        navigation->present(sheet, true);
        EXPECT_TRUE(runUntil([&] { return sheet->view()->isVisible(); }));
        return sheet;
    }

    std::shared_ptr<NavigationController> navigation;
};

TEST_F(WhatsNewTest, TheSheetShowsTheFirstFlaggedEntryElseTheFirstAndSeeAllOnlyForTwoOrMore)
{
    struct Case {
        const char* name;
        QByteArray list;
        QString shown;
        bool seeAll;
    };
    // A flag wins over position, and without flags the first entry is taken. A title that is a
    // number does not decode as text, and the result is the same as for an empty list: no feature
    // and no See all.
    for (const Case& c : {Case{"several flagged", kThree, "Batch upscale", true},
                          Case{"none flagged", R"([{"feature_title": "A"}, {"feature_title": "B"}])", "A", true},
                          Case{"one", R"([{"feature_title": "Only"}])", "Only", false},
                          Case{"empty", "[]", "", false},
                          Case{"not decodable", R"([{"feature_title": 3}])", "", false}}) {
        SCOPED_TRACE(c.name);
        // kThree is a whole document and is used as it is; the other cases give just the list and
        // are wrapped, so "[]" becomes {"features_in_whats_new": []}.
        QByteArray json = c.list.startsWith('{') ? c.list : "{\"features_in_whats_new\": " + c.list + "}";
        activate(json);
        WhatsNewViewController sheet;
        // Read before the view is asked for, so the choice is already made when the sheet is
        // constructed. With no feature the default entry has no title, which compares as an empty
        // text.
        EXPECT_EQ(sheet.feature().value_or(NewFeature{}).featureTitle.value_or(QString()), c.shown);
        sheet.view();
        EXPECT_EQ(sheet.nameLabel()->text(), c.shown);
        // The sheet is never put on screen here, so isVisible() would be false in every case;
        // isHidden() tells the state of the button itself.
        EXPECT_EQ(!sheet.seeAllFeaturesBtn()->isHidden(), c.seeAll);
    }
}

TEST_F(WhatsNewTest, SeeAllFollowsTheDarkPaletteLikeTheRestOfTheSheet)
{
    activate(kThree);
    WhatsNewViewController sheet;
    sheet.view();
    const Button* seeAll = sheet.seeAllFeaturesBtn();
    // The colour is resolved for a named appearance, so the test need not switch the program to
    // dark.
    EXPECT_EQ(seeAll->backgroundColor().resolved(UserInterfaceStyle::Dark).rgb(),
              UIColor::primary()->resolved(UserInterfaceStyle::Dark).rgb());
    // The two appearances must differ, otherwise a colour fixed to one of them could pass the
    // check above.
    EXPECT_NE(seeAll->backgroundColor().resolved(UserInterfaceStyle::Dark).rgb(),
              seeAll->backgroundColor().resolved(UserInterfaceStyle::Light).rgb());
}

TEST_F(WhatsNewTest, TheDateLineTellsHowLongAgoThenTheVersion)
{
    struct Case {
        std::optional<QString> date;
        std::optional<QString> version;
        QString line;
    };
    // Dates are day, month, year. From 12 March 2024, 5 March is 7 days back, one week; 20 March
    // is 8 days ahead and still one week, as whole weeks are counted; 12 January 2023 is 14 months
    // back, one year. 31 February does not exist and reads like an absent date: its part stays
    // empty while the separator remains.
    for (const Case& c : {Case{"05-03-24", "2", "1 week ago \u2022 2"}, Case{"12-03-24", "3.1", "today \u2022 3.1"},
                          Case{"11-03-24", std::nullopt, "1 day ago \u2022 "}, Case{"12-01-23", "1", "1 year ago \u2022 1"},
                          Case{"20-03-24", "4", "in 1 week \u2022 4"}, Case{"31-02-24", "5", " \u2022 5"},
                          Case{std::nullopt, std::nullopt, " \u2022 "}}) {
        NewFeature feature;
        feature.uploadDate = c.date;
        feature.version = c.version;
        EXPECT_EQ(WhatsNewDateText::line(feature), c.line) << c.date.value_or("<none>").toStdString();
    }
}

TEST_F(WhatsNewTest, OfflineTheSheetShowsItsPictureInPlaceOfTheVideo)
{
    activate(kThree);
    // Set before the sheet appears, so that it is offline when the automatic start would fall due.
    Reachability::setTestOverride(false);
    Opener opener(*navigation);
    auto sheet = presentSheet(opener);
    FeatureVideoView* video = sheet->videoView();
    scope->advance(2.0);
    EXPECT_EQ(video->player()->rate(), 0) << "offline: no autoplay";
    ASSERT_TRUE(runUntil([&] { return !video->thumbnailImageView()->image().isNull(); }));
    EXPECT_TRUE(video->thumbnailImageView()->isVisible());
    // geometry() is measured in the parent and rect() starts at 0,0, so the two agree when the
    // still fills the video view from its corner.
    EXPECT_EQ(video->thumbnailImageView()->geometry(), video->rect()) << "covering the whole video";
    Reachability::setTestOverride(true);
}

TEST_F(WhatsNewTest, TheVideoLoopsWhileOnlineAndSeeAllClosesThenPushesTheList)
{
    activate(kThree);
    Opener opener(*navigation);
    auto sheet = presentSheet(opener);
    FeatureVideoView* video = sheet->videoView();
    // The video is the flagged second entry's, not the one of the first entry in the document.
    EXPECT_EQ(video->video(), QUrl(server.assetsBaseUrl() + "whatsnew/upscale.mp4"));
    EXPECT_EQ(sheet->timeAgoLabel()->text(), "1 week ago \u2022 2");
    ASSERT_TRUE(runUntil([&] { return !video->thumbnailImageView()->image().isNull(); }));
    EXPECT_TRUE(video->thumbnailImageView()->isVisible());
    screenshot(QStringLiteral("whats-new-sheet"), "Whats New");

    // It starts a second after showing; the still gives way once the video's first frame shows,
    // not before (a video that never loads leaves the picture, not an empty box).
    scope->advance(0.9);
    // The two steps enclose the delay of one second: nothing at 0.9, playing at 1.1.
    EXPECT_EQ(video->player()->rate(), 0);
    scope->advance(0.2);
    EXPECT_GT(video->player()->rate(), 0);
    runPending();
    EXPECT_TRUE(video->thumbnailImageView()->isVisible()) << "playing, but nothing to see yet";
    video->player()->deliverFrame(frame());
    ASSERT_TRUE(runUntil([&] { return video->thumbnailImageView()->isHidden(); }));

    // At its end it starts again while online; offline it rests, and comes back with the app.
    playToEnd(video->player());
    // The loop starts again while the signal is handled, without a new delay, so no time is
    // advanced here.
    EXPECT_GT(video->player()->rate(), 0);
    Reachability::setTestOverride(false);
    playToEnd(video->player());
    EXPECT_EQ(video->player()->rate(), 0);
    // Called by hand in place of the program's return to the foreground. Offline it must change
    // nothing; online it resumes the resting video.
    sheet->didBecameActive();
    EXPECT_EQ(video->player()->rate(), 0) << "offline: no resume";
    Reachability::setTestOverride(true);
    sheet->didBecameActive();
    EXPECT_GT(video->player()->rate(), 0);

    ASSERT_TRUE(KitDriver::tap(sheet->seeAllFeaturesBtn()));
    // Both reports are waited for, since the tap closes the sheet first and the list is asked for
    // after that.
    ASSERT_TRUE(runUntil([&] { return opener.calls.size() == 2; }));
    EXPECT_EQ(opener.calls, (QStringList{"closed", "seeAll"}));
    // The local sheet pointer still holds the closed sheet, so its video view can be read here.
    // The player has dropped its item as well as stopped.
    EXPECT_EQ(video->player()->rate(), 0) << "a closed sheet plays nothing";
    EXPECT_TRUE(video->player()->currentItem().isEmpty());
    EXPECT_TRUE(AnalyticalManager::shared().sentEvents().contains(QStringLiteral("Tap_See_All_Whats_New_Features")));

    auto* list = qobject_cast<AllWhatsNewViewController*>(navigation->topViewController());
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    TableView* table = list->whatsNewTableView();
    ASSERT_TRUE(runUntil([&] { return table->visibleCells().size() >= 2; }));
    // The list keeps the document's order and leaves nothing out for lack of a flag, so row 0 is
    // the entry the sheet passed over.
    auto* first = qobject_cast<WhatsNewTableViewCell*>(table->cellForRow(IndexPath::forRow(0)));
    auto* second = qobject_cast<WhatsNewTableViewCell*>(table->cellForRow(IndexPath::forRow(1)));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->titleLabel()->text(), "Old");
    EXPECT_EQ(second->dateVersionLabel()->text(), "1 week ago \u2022 2");
    scope->advance(1.1);
    ASSERT_TRUE(runUntil([&] { return !second->videoView()->thumbnailImageView()->image().isNull(); }));
    first->videoView()->pause();
    second->videoView()->pause();
    // No frame was delivered to these rows, so the paused second row shows its still, and the
    // picture to be kept does not depend on playback.
    ASSERT_TRUE(runUntil([&] { return second->videoView()->thumbnailImageView()->isVisible(); }));
    screenshot(QStringLiteral("whats-new-list"), "Whats New");

    // Each row starts again at its own end only; a live row resumes with the app.
    second->videoView()->pause();
    playToEnd(first->videoView()->player());
    EXPECT_GT(first->videoView()->player()->rate(), 0);
    // The second row was paused beforehand, so a restart meant for the first row but reaching both
    // would show here.
    EXPECT_EQ(second->videoView()->player()->rate(), 0);
    second->didBecameActive();
    EXPECT_GT(second->videoView()->player()->rate(), 0);

    // The back control pops the list.
    ASSERT_TRUE(KitDriver::tap(navigation->view(), QStringLiteral("backButton"))) << KitDriver::failureReason().toStdString();
    // The pop may release the list, so its pointer is compared and no longer followed.
    ASSERT_TRUE(runUntil([&] { return navigation->topViewController() != list; }));
}

} // namespace

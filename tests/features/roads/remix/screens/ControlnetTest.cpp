// The fixed control modes: the three-button picker and the paged introduction.
#include "data/records/CNIntro.h"
#include "features/roads/remix/controlnet/CNModelDelegate.h"
#include "features/roads/remix/controlnet/ControlnetCell.h"
#include "features/roads/remix/controlnet/ControlnetIntroViewController.h"
#include "features/roads/remix/controlnet/ControlnetMode.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/views/PageControl.h"
#include "platform/kit/base/UserInterfaceStyle.h"
#include "platform/kit/controllers/Window.h"
#include "tests/support/EventLoop.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "tests/support/Screenshots.h"
#include "ui/home/HomeViewModel.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Both callbacks append to one list, so a test can check their order as well as their number.
class RecordingHost : public CNModelDelegate {
public:
    void didSelectControlMode(CNMode mode) override { calls << rawValue(mode); }
    void didTapControlModeInfo() override { calls << "info"; }
    QStringList calls;
};

CNIntro intro()
{
    CNIntro value;
    QList<CNData> cards;
    for (const char* name : {"Scribble", "Depth", "Pose"}) {
        CNData card;
        card.name = QString::fromLatin1(name);
        // The markup in the sample prompt is deliberate: it gives the card text that would look
        // different if it were rendered as rich text.
        card.prompt = QStringLiteral("A <b>bold</b> sample prompt that stays plain text");
        cards << card;
    }
    value.data = cards;
    return value;
}

} // namespace

TEST(ControlnetModeTest, ReportsOnlyTapsAndTheSelectedModeAgain)
{
    KitScope scope;
    ControlnetMode picker;
    RecordingHost host;
    EXPECT_EQ(picker.selectedMode(), CNMode::scribble);
    EXPECT_TRUE(picker.scribbleButton()->isSelected());
    // The delegate is attached after scribble is already selected, so the empty list shows that
    // neither the initial selection nor the attaching is reported.
    picker.delegate.reset(&host);
    EXPECT_TRUE(host.calls.isEmpty()) << "a new picker reports nothing";
    picker.show();
    ASSERT_TRUE(KitDriver::tap(picker.poseButton())) << KitDriver::failureReason().toStdString();
    // A second tap on the selected mode must be reported again, hence two "openpose" entries
    // before "info". A picker that reported changes alone would give one.
    ASSERT_TRUE(KitDriver::tap(picker.poseButton()));
    ASSERT_TRUE(KitDriver::tap(picker.infoBtn()));
    EXPECT_EQ(host.calls, (QStringList{"openpose", "openpose", "info"}));
    EXPECT_TRUE(picker.poseButton()->isSelected());
    EXPECT_FALSE(picker.scribbleButton()->isSelected());
}

TEST(ControlnetIntroTest, OpensOnTheSelectedModeAndFollowsThePageControl)
{
    // The screen takes its cards from this shared object, so the content has to be in place before
    // the screen is created.
    HomeViewModel::shared().ControlNetData = intro();
    struct Case {
        std::optional<CNMode> selected;
        int page;
    };
    // Pages follow the card order from zero: openpose is the third card, so page 2; with no mode
    // selected the screen stays at page 0.
    for (const Case& c : {Case{CNMode::openpose, 2}, Case{std::nullopt, 0}}) {
        KitScope scope;
        auto screen = std::make_shared<ControlnetIntroViewController>();
        screen->selectedMode = c.selected;
        scope.show(screen);
        QCoreApplication::processEvents();
        screen->modeCollectionView()->layoutIfNeeded();
        ASSERT_EQ(screen->modeCollectionView()->numberOfItems(0), 3);
        // The screen scrolls to its page after a delay of its own. Using its constant keeps the
        // test in step if the delay changes, and the wait below lets the scroll settle.
        scope.advance(ControlnetIntroViewController::kInitialScrollDelay);
        ASSERT_TRUE(runUntil([&] { return screen->currentPage() == c.page; })) << c.page;
        EXPECT_EQ(screen->pageControl()->currentPage(), c.page);
        if (c.page == 0) {
            auto* card = qobject_cast<ControlnetCell*>(screen->modeCollectionView()->cellForItem(IndexPath::forItem(0)));
            ASSERT_TRUE(card);
            EXPECT_EQ(card->modeNameLabel()->text(), "Scribble");
            // One screen is kept in both appearances; events are processed after each switch so
            // that the picture shows the new style.
            for (UserInterfaceStyle style : {UserInterfaceStyle::Light, UserInterfaceStyle::Dark}) {
                scope.window().setOverrideUserInterfaceStyle(style);
                QCoreApplication::processEvents();
                EXPECT_TRUE(Screenshots::keep(&scope.window(), style == UserInterfaceStyle::Light ? "remix_controlnet_intro_light" : "remix_controlnet_intro_dark", "Scribble"));
            }
            // Run in the page 0 case, where moving to page 2 is a real change; in the openpose
            // case the screen is already there and the check would prove nothing.
            screen->pageChnaged(2);
            ASSERT_TRUE(runUntil([&] { return screen->currentPage() == 2; }));
        }
    }
    // Clears the shared content for the empty case, and also keeps these cards from reaching later
    // tests in the same process.
    HomeViewModel::shared().ControlNetData.reset();
    KitScope scope;
    auto empty = std::make_shared<ControlnetIntroViewController>();
    scope.show(empty);
    EXPECT_EQ(empty->modeCollectionView()->numberOfItems(0), 0) << "no content, no cards";
}

/*
 * Drives the text-to-image edit sheet through taps, typing and drags, and checks what its host
 * hears and in which order. present() builds a root screen, puts the sheet on it and waits until
 * it shows; a test then acts on the sheet and reads the lines RecordingEditHost collected. Edits
 * stay in the sheet's requestObj until it is closed or a generation is asked for, and a banned
 * word holds them back altogether. Tests that compare a full list of events clear it after
 * present() first.
 */
#include "features/blocks/prompt/PromptCustomTextView.h"
#include "features/blocks/prompt/PromptTextView.h"
#include "features/roads/text_to_image/edit/AdvanceSettingsScreens.h"
#include "features/blocks/advanced/TTIAdvanceFeatureViewController.h"
#include "features/blocks/advanced/TTIAdvanceNav.h"
#include "features/roads/text_to_image/edit/TTIEditBottomViewController.h"
#include "features/roads/text_to_image/edit/TTIEditNav.h"
#include "features/blocks/controls/CFGScaleView.h"
#include "features/blocks/pickers/HybridModelStyleView.h"
#include "features/blocks/pickers/ModelStyleView.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/controllers/SheetDetent.h"
#include "platform/kit/controllers/SheetPresentationController.h"
#include "platform/kit/controllers/Storyboard.h"
#include "tests/features/blocks/controls/ControlsFixture.h"
#include "ui/controls/ChooseSettingView.h"
#include "ui/controls/SliderWithLabel.h"

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Keeps the order of calls in events and copies of the jobs in jobs. Closing and generating both
// append a job, so jobs.last() belongs to whichever came later.
struct RecordingEditHost : QObject, EditPromptDelegate {
    void generateMore(const TextToImageDetail& job) override { events << "generateMore " + job.prompt; jobs << job; }
    void editedPromptDidChange(const QString& text) override { events << "prompt " + text; }
    void editSheetDidClose(const TextToImageDetail& job) override { events << "closed " + job.prompt; jobs << job; }
    void showStylePicker() override { events << QStringLiteral("stylePicker"); }
    void showModelPicker() override { events << QStringLiteral("modelPicker"); }
    QStringList events;
    QList<TextToImageDetail> jobs;
};

class TTIEditBottomViewControllerTest : public ControlsFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        // Done before the test body, so the screens are registered by the time a tap on the
        // settings entry asks for them.
        registerAdvanceSettingsScreens();
    }

    // Puts the sheet on screen with the given job; a prompt containing one of the banned words
    // counts as explicit. A failing ASSERT in here ends only this helper, not the test that called
    // it.
    void present(std::optional<TextToImageDetail> job, const QStringList& banned = {})
    {
        scope = std::make_unique<KitScope>();
        // An empty screen, there only to present the sheet; sheetClosed() asks it whether the
        // sheet is still up.
        root = std::make_shared<ControlsScreen>([](QWidget*, QVBoxLayout*) {});
        scope->show(root);
        nav = Storyboard(TTIEditBottomViewController::kStoryboard)
                  .instantiate<TTIEditNav>(TTIEditBottomViewController::kIdentifier);
        ASSERT_TRUE(nav);
        sheet = std::dynamic_pointer_cast<TTIEditBottomViewController>(nav->viewControllers().first());
        ASSERT_TRUE(sheet);
        // The job, host, home state and word check are all in place before root->present() below.
        sheet->requestObj = job;
        // Only a missing job gives no prompt; a job with an empty prompt passes on an empty
        // string.
        sheet->prompt = job ? std::optional<QString>(job->prompt) : std::nullopt;
        sheet->setDelegate(&host);
        sheet->homeViewModel = home;
        // Calls completion before it returns, so the verdict needs no waiting. The list is
        // captured by value because the sheet keeps this function after present() has returned.
        // The match is on any part of the text in either case: "gory" is found in "Gory fox" and
        // also in "category".
        sheet->findExplicitWords = [banned](const QString& text, const auto& completion) {
            ExplicitWordMatch match;
            for (const QString& word : banned)
                if (text.contains(word, Qt::CaseInsensitive)) match.words << word;
            match.found = !match.words.isEmpty();
            completion(match);
        };
        nav->setModalPresentationStyle(ModalPresentationStyle::PageSheet);
        nav->sheetPresentationController()->setDetents({SheetDetent::custom(QStringLiteral("edit"), 460)});
        nav->sheetPresentationController()->setPrefersGrabberVisible(true);
        root->present(nav, false);
        // Taps and typing need a view on screen, so the helper returns only once the sheet is
        // visible.
        ASSERT_TRUE(runUntil([&] { return sheet->isViewLoaded() && sheet->view()->isVisible(); }));
    }

    // The values differ from plain defaults so that tests can follow them: cfg 12 has to reach the
    // settings screen and the generated job, and 5 is neither 0 nor 1, the case that leaves the
    // high-resolution state undecided.
    static TextToImageDetail job(const QString& prompt)
    {
        TextToImageDetail detail;
        detail.prompt = prompt;
        detail.cfg = 12;
        detail.high_res_results = 5;
        return detail;
    }

    // Looks at what root presents, so a settings sheet opened on top of this one does not change
    // the answer.
    bool sheetClosed() const { return !root->presentedViewController(); }

    std::unique_ptr<KitScope> scope;
    std::shared_ptr<ControlsScreen> root;
    std::shared_ptr<TTIEditNav> nav;
    std::shared_ptr<TTIEditBottomViewController> sheet;
    RecordingEditHost host;
};

} // namespace

TEST_F(TTIEditBottomViewControllerTest, GenerateMoreReportsThePromptThenTheCloseThenTheRequest)
{
    present(job(QStringLiteral("a red fox")));
    EXPECT_TRUE(sheet->isGenerateEnabled);
    shoot(*scope, QStringLiteral("tti_edit_sheet"));
    host.events.clear();

    ASSERT_TRUE(KitDriver::typeText(sheet->promptView()->promptTextView(), QStringLiteral(" at dawn")))
        << KitDriver::failureReason().toStdString();
    EXPECT_TRUE(host.events.isEmpty()) << "the text being typed stays in the sheet: " << host.events.join(" | ").toStdString();
    // Typing has already changed the sheet's own copy of the job, although the host has heard
    // nothing yet.
    EXPECT_EQ(sheet->requestObj->prompt, QStringLiteral("a red fox at dawn"));

    ASSERT_TRUE(KitDriver::tap(sheet->generateMoreView())) << KitDriver::failureReason().toStdString();
    // One tap leads to three reports, so the test waits for the count before it compares their
    // order.
    ASSERT_TRUE(runUntil([&] { return host.events.size() == 3; })) << host.events.join(" | ").toStdString();
    EXPECT_EQ(host.events, (QStringList{"prompt a red fox at dawn", "closed a red fox at dawn", "generateMore a red fox at dawn"}));
    EXPECT_TRUE(sheetClosed());
    // generateMore came last, so this is its job; the cfg from job() came through the prompt edit
    // unchanged.
    EXPECT_FLOAT_EQ(host.jobs.last().cfg, 12);
}

TEST_F(TTIEditBottomViewControllerTest, ABannedWordKeepsTheSheetOpenAndTellsTheHostNothing)
{
    present(job(QStringLiteral("a gory fox")), {QStringLiteral("gory")});
    host.events.clear();
    ASSERT_TRUE(KitDriver::tap(sheet->generateMoreView()));
    // Can be checked right after the tap, because the word check in present() answers at once.
    EXPECT_TRUE(sheet->promptView()->isNsfw());
    EXPECT_TRUE(sheet->promptView()->nsfwView()->isVisibleTo(sheet->view()));
    EXPECT_FALSE(sheetClosed());
    EXPECT_TRUE(host.events.isEmpty()) << host.events.join(" | ").toStdString();
    shoot(*scope, QStringLiteral("tti_edit_sheet_banned"));

    // Closing with the word still there hands back no job either.
    ASSERT_TRUE(KitDriver::tap(sheet->dismissBtn()));
    ASSERT_TRUE(runUntil([&] { return sheetClosed(); }));
    EXPECT_TRUE(host.events.isEmpty()) << host.events.join(" | ").toStdString();
}

// Every beginning of "a gory fox" before the word is complete is clean; none of them leaves.
TEST_F(TTIEditBottomViewControllerTest, ABannedPromptTypedLetterByLetterLeavesNothingBehind)
{
    present(job(QString()), {QStringLiteral("gory")});
    host.events.clear();
    ASSERT_TRUE(KitDriver::typeText(sheet->promptView()->promptTextView(), QStringLiteral("a gory fox")));
    // Closes by the grabber instead of the button. The 500 dragged is more than the 460 given to
    // the sheet's only detent.
    ASSERT_TRUE(KitDriver::dragGrabber(&scope->window(), 500)) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(runUntil([&] { return sheetClosed(); }));
    EXPECT_TRUE(host.events.isEmpty()) << host.events.join(" | ").toStdString();
}

TEST_F(TTIEditBottomViewControllerTest, TheCloseButtonHandsBackTheEditedJob)
{
    present(job(QStringLiteral("a red fox")));
    // A screen reader and the tooltip say the same localised name.
    EXPECT_EQ(sheet->dismissBtn()->accessibleName(), localized(QStringLiteral("Close")));
    EXPECT_EQ(sheet->dismissBtn()->toolTip(), sheet->dismissBtn()->accessibleName());
    host.events.clear();
    ASSERT_TRUE(KitDriver::tap(sheet->dismissBtn()));
    ASSERT_TRUE(runUntil([&] { return sheetClosed(); }));
    // Comparing the whole list also shows that closing an unedited sheet sends no "prompt" and no
    // "generateMore" line.
    EXPECT_EQ(host.events, (QStringList{"closed a red fox"}));
}

TEST_F(TTIEditBottomViewControllerTest, WithAnEmptyPromptTheButtonIsOffAndNothingLeavesTheSheet)
{
    present(job(QString()));
    EXPECT_FALSE(sheet->isGenerateEnabled);
    // The events are not cleared here, so this also covers presenting: a job with an empty prompt
    // is shown without any report.
    EXPECT_TRUE(host.events.isEmpty()) << host.events.join(" | ").toStdString();
    // The tap itself has to be delivered; what the next lines check is that it has no effect.
    ASSERT_TRUE(KitDriver::tap(sheet->generateMoreView()));
    EXPECT_FALSE(sheetClosed());
    EXPECT_TRUE(host.events.isEmpty());
}

TEST_F(TTIEditBottomViewControllerTest, TheSettingsEntryOpensTheSheetWithTheJobAndEditsComeBackIntoIt)
{
    present(job(QStringLiteral("a red fox")));
    ASSERT_TRUE(KitDriver::tap(sheet->advanceSettingsView())) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(runUntil([&] { return sheet->presentedViewController() != nullptr; }));
    // A plain pointer that owns nothing; the settings sheet is kept by the screen that presents
    // it.
    auto* advanceNav = dynamic_cast<TTIAdvanceNav*>(sheet->presentedViewController());
    ASSERT_TRUE(advanceNav);
    auto screen = std::dynamic_pointer_cast<TTIAdvanceFeatureViewController>(advanceNav->viewControllers().first());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->cfg, 12.0f);
    // A high-resolution value other than 0 and 1 opens undecided.
    EXPECT_FALSE(screen->highResState.has_value());
    EXPECT_FALSE(screen->isScrollEnabled);
    EXPECT_EQ(advanceNav->sheetPresentationController()->detents().size(), 1);

    ASSERT_TRUE(KitDriver::dragSlider(screen->cfgView()->stepsBar(), 5));
    // Compared with the slider's own value instead of 5, so the test holds wherever exactly the
    // drag lands. The job changes while the settings sheet is still open.
    EXPECT_FLOAT_EQ(sheet->requestObj->cfg, screen->cfgView()->stepsBar()->value());
    // The same drag marks the settings entry as used and sets the usage flag in the home state the
    // sheet shares with the fixture.
    EXPECT_TRUE(sheet->advanceSettingsView()->isUsed());
    EXPECT_TRUE(home->TTIAdvanceUsage);
}

TEST_F(TTIEditBottomViewControllerTest, AChipTapClosesTheSheetThenAsksForItsPicker)
{
    // model picks which chip is tapped; request is the line the host must get after the close.
    struct Case {
        const char* name;
        bool model;
        const char* request;
    };
    for (const Case& c : {Case{"model chip", true, "modelPicker"}, Case{"style chip", false, "stylePicker"}}) {
        SCOPED_TRACE(c.name);
        host.events.clear();
        // Each round builds a new scope, root and sheet in place of the last ones, while host
        // stays the same object, hence the clearing around this call.
        present(job(QStringLiteral("a red fox")));
        host.events.clear();
        ModelStyleView* chips = sheet->modelStyleView();
        // The casts give both branches of the conditional one pointer type.
        ASSERT_TRUE(KitDriver::tap(c.model ? (QWidget*)chips->modelView() : (QWidget*)chips->styleView()))
            << KitDriver::failureReason().toStdString();
        // The picker request follows the close, so one event is not enough to go on.
        ASSERT_TRUE(runUntil([&] { return host.events.size() == 2; })) << host.events.join(" | ").toStdString();
        EXPECT_EQ(host.events, (QStringList{"closed a red fox", QString::fromLatin1(c.request)}));
    }
}

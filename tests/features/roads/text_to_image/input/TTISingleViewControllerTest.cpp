// The text-to-image input on the home tab: which inline settings show, what Generate does with a
// good and a refused prompt, and the analytics it sends once per run.
#include "tests/features/roads/text_to_image/input/InputFixture.h"

#include "data/config/StandardDefaults.h"
#include "data/records/Inspiration.h"
#include "data/storage/PromptData.h"
#include "features/blocks/prompt/PromptCustomTextView.h"
#include "features/blocks/prompt/PromptTextView.h"
#include "features/blocks/advanced/AdvanceSettingPins.h"
#include "features/roads/text_to_image/edit/AdvanceSettingsScreens.h"
#include "features/blocks/advanced/TTIAdvanceFeatureViewController.h"
#include "features/blocks/controls/AspectRatioView.h"
#include "features/blocks/controls/CFGScaleView.h"
#include "features/blocks/controls/HighResolutionView.h"
#include "features/blocks/controls/SeedView.h"
#include "features/blocks/controls/StepsView.h"
#include "features/blocks/controls/UnclipView.h"
#include "features/blocks/pickers/ModelStyleView.h"
#include "features/roads/onboarding/help/HelpScreens.h"
#include "features/roads/onboarding/help/pgInfoViewController.h"
#include "features/blocks/pickers/HybridModelStyleView.h"
#include "features/blocks/pickers/SearchableModelSelectionViewController.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/CollectionViewCell.h"
#include "ui/analytics/AnalyticalManager.h"
#include "data/records/Style.h"
#include "features/roads/text_to_image/input/TTISingleProtocol.h"
#include "ui/controls/ChooseSettingView.h"
#include "ui/controls/GenerateButtonView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QTextCharFormat>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Drives the text-to-image input inside a kit window and checks that three things agree: the
// controls on screen, the input's view model, and the TTIDetailObject job that Generate hands to
// the result screen. Tests fetch the config first, then show the home tab in a KitScope, and only
// then use the fixture's input, homeTab and navigation. Changes arrive as KitDriver taps and
// typing, or as direct calls to the callbacks that a control or a sheet reports to.
class TTISingleViewControllerTest : public InputFixture {
protected:
    // One flag per inline control, compared together, so a control that shows when it should not
    // fails a check as surely as one that is missing. The expected values are written by position,
    // in the order declared here; a new field in the middle would shift the meaning of the
    // literals in the tests.
    struct Shown {
        bool aspect, cfg, seed, steps, highRes, unclip;
        bool operator==(const Shown&) const = default;
    };
    // True means the control itself is not hidden. The order of the six reads has to match the
    // fields of Shown.
    Shown shown() const
    {
        return {!input->aspectRatioView()->isHidden(), !input->cfgView()->isHidden(), !input->seedView()->isHidden(),
                !input->stepsView()->isHidden(), !input->highResView()->isHidden(), !input->unclipView()->isHidden()};
    }
    // Searches the fetched model list by id. A list that is not there counts as empty, so it ends
    // like an unknown id: a recorded failure and a default Model.
    static Model model(qint64 id)
    {
        for (const Model& m : HomeViewModel::shared().remoteConfigUseCases.getTTIModels->execute().value_or(QList<Model>()))
            if (m.id == id) return m;
        // ADD_FAILURE rather than ASSERT, because gtest's fatal assertions need a function that
        // returns void. The test is marked failed but runs on with the empty model.
        ADD_FAILURE() << "no model " << id;
        return {};
    }
};

// Goes through three models with the same stored pins, so each change in the flags comes from the
// model alone. Driftwood offers neither steps nor high resolution, Lumen offers both, and model 3
// only steps.
TEST_F(TTISingleViewControllerTest, NothingStoredShowsTheAspectRatioStripAloneAndPinsFollowTheModelFlags)
{
    fetch();
    KitScope scope;
    showHome(scope);
    input->applySelectedModel(model(4));
    // Driftwood (4) has neither high resolution nor steps.
    EXPECT_EQ(input->modelStyleView()->modelName(), QString("Driftwood"));
    EXPECT_EQ(shown(), (Shown{true, false, false, false, false, false}));
    shoot(scope, "tti_home_default", "Ornivel");

    // Five settings are pinned and the aspect ratio is unpinned, the reverse of what the default
    // state showed. A control that ignored its pin would therefore keep its old flag and be
    // noticed.
    for (auto setting : {TextToImageAdvanceSetting::steps, TextToImageAdvanceSetting::imageQuality,
                         TextToImageAdvanceSetting::cgfScale, TextToImageAdvanceSetting::seed,
                         TextToImageAdvanceSetting::inputImage})
        ASSERT_TRUE(AdvanceSettingPins::store(setting, true, StandardDefaults::shared()));
    ASSERT_TRUE(AdvanceSettingPins::store(TextToImageAdvanceSetting::aspectRatio, false, StandardDefaults::shared()));
    // The pins were written while the screen was already up, so an appearance is played by hand
    // and both refresh calls follow before the flags are read.
    input->beginAppearanceTransition(true, false);
    input->endAppearanceTransition();
    input->applyPinnedSettingsVisibility();
    input->updateSettingsForSelectedModel();
    // Pinned but not offered by the model: steps and high resolution stay away.
    EXPECT_EQ(shown(), (Shown{false, true, true, false, false, false}));

    // Lumen (1) offers both; the reference image stays hidden inline whatever its pin says.
    input->applySelectedModel(model(1));
    EXPECT_EQ(input->modelStyleView()->modelName(), QString("Lumen"));
    // Against Driftwood only steps and highRes turn true; aspect stays false because its pin is
    // off, not because of the model.
    EXPECT_EQ(shown(), (Shown{false, true, true, true, true, false}));
    shoot(scope, "tti_home_all_pinned", "Ornivel");

    // Choosing a model without reference-image support drops the picture from both copies.
    QImage picture(8, 8, QImage::Format_RGB32);
    // A QImage made from a size holds undefined pixels until it is filled.
    picture.fill(Qt::red);
    input->advanceUnclipImageChanged(Image(picture));
    input->applySelectedModel(model(3));
    EXPECT_FALSE(input->viewModel.unclipImage);
    EXPECT_FALSE(input->viewModel.TTIDetailObject.unclipImage);
    // Steps without high resolution: the first two models had both or neither, so only this one
    // shows that the two model flags are read separately.
    EXPECT_EQ(shown(), (Shown{false, true, true, true, false, false}));
}

// Sends one job, edits the input afterwards, and then hands a changed job back through the result
// delegate. The first half shows that the two screens share no job, the second that a returned one
// still reaches the prompt box.
TEST_F(TTISingleViewControllerTest, GenerateRecordsThePromptAndHandsOnACopyLaterEditsNeverChange)
{
    fetch();
    KitScope scope;
    showHome(scope);
    EXPECT_FALSE(input->generateButtonView()->isEnabledRecorded()) << "an empty prompt cannot be generated";

    const QString prompt = QStringLiteral("a lighthouse at dusk, oil painting");
    ASSERT_TRUE(type(prompt)) << KitDriver::failureReason().toStdString();
    EXPECT_EQ(input->viewModel.prompt, prompt);
    EXPECT_EQ(input->viewModel.TTIDetailObject.prompt, prompt);
    EXPECT_TRUE(input->generateButtonView()->isEnabledRecorded());
    // 18446744073709551615 is 2^64 - 1, the largest quint64. A path through a 32-bit integer or a
    // double could not carry it unchanged.
    input->seedDidChange(quint64(18446744073709551615ULL));
    input->fixedSeedDidChange(true);

    ASSERT_TRUE(KitDriver::tap(input->generateButtonView())) << KitDriver::failureReason().toStdString();
    // Both conditions are needed: the recorder must exist before its view model is read, and the
    // stack must hold two controllers before the pop further down can bring it back to one.
    ASSERT_TRUE(runUntil([&] { return RecordingResultScreen::last && navigation->viewControllers().size() == 2; }));
    RecordingResultScreen* result = RecordingResultScreen::last;
    ASSERT_TRUE(result->viewModel);
    EXPECT_EQ(result->resultDelegate, static_cast<TTIResultDelegate*>(input));
    // A reference into the result screen's own view model, not a copy, so the checks after the
    // later edits read the job as it then is. It must not be used once the result screen may be
    // gone.
    const TextToImageDetail& sent = result->viewModel->detailObjectManager.detailObject;
    EXPECT_EQ(sent.prompt, prompt);
    EXPECT_EQ(sent.seed, quint64(18446744073709551615ULL));
    EXPECT_TRUE(sent.isFixedSeedEnabled);
    // At the start the working job and the original kept beside it are equal, since nothing has
    // been edited on the result screen yet.
    EXPECT_EQ(result->viewModel->detailObjectManager.originalObject, sent);
    EXPECT_EQ(historyCount(prompt), 1);

    // The input goes on with its own job.
    input->promptTextDidChange(QStringLiteral("something else"));
    input->cfgValueDidChange(12);
    EXPECT_EQ(sent.prompt, prompt);
    // 9.5 is what the input held when Generate was tapped, as this test set no cfg before that.
    // The 12 set afterwards must not appear here.
    EXPECT_EQ(sent.cfg, 9.5f);

    // What the result screen hands back is shown on the next appearance.
    TextToImageDetail back = sent;
    // Copied before the pop, because the reference may not outlive the result screen, and the
    // checks at the end still need the text.
    back.prompt = QStringLiteral("edited on the result screen");
    // Handed over before the pop, since the appearance that the pop causes is what puts the
    // returned job on show.
    result->resultDelegate->loadDetail(back);
    navigation->popViewController(false);
    ASSERT_TRUE(runUntil([&] { return navigation->viewControllers().size() == 1; }));
    EXPECT_EQ(input->viewModel.prompt, back.prompt);
    EXPECT_EQ(input->promptView()->text(), back.prompt);
}

// Installs a word check of its own, so the refusal does not depend on a real word list, then looks
// at the four places a refused prompt could leave a trace: the stack, the history, the prompt view
// and the view model.
TEST_F(TTISingleViewControllerTest, ARefusedPromptIsHighlightedInPlaceRecordedNowhereAndNothingIsPushed)
{
    fetch();
    // Set on the class rather than on one input, which is why it can be installed before the home
    // tab is shown.
    TTISingleViewController::setExplicitWordCheck([](const QString& text) {
        // Matches in any case but reports the word in lower case. The prompt holds "GORE" while
        // the list holds "gore", so the highlight has to find the word without regard to case.
        return text.contains(QStringLiteral("Gore"), Qt::CaseInsensitive) ? QStringList{QStringLiteral("gore")} : QStringList();
    });
    KitScope scope;
    showHome(scope);
    const QString prompt = QStringLiteral("castle full of GORE");
    ASSERT_TRUE(type(prompt));
    ASSERT_TRUE(KitDriver::tap(input->generateButtonView()));
    // That nothing was pushed gives no condition to wait for, so pending events are run once and
    // the stack is then expected to be as it was.
    QCoreApplication::processEvents();

    EXPECT_EQ(navigation->viewControllers().size(), 1);
    EXPECT_EQ(historyCount(prompt), 0);
    EXPECT_TRUE(input->promptView()->isNsfw());
    EXPECT_FALSE(input->promptView()->nsfwView()->isHidden());
    EXPECT_EQ(input->viewModel.explicitDetectedWords, QStringList{"gore"});
    // The word, in the case typed, is drawn in the error colour.
    QTextCursor cursor(input->promptView()->promptTextView()->document());
    // charFormat() describes the character before the cursor. "GORE" starts at index 15, so
    // position 16 reads the format of its G; without the + 1 it would read the space in front. The
    // format has to be stored in the document for this to see it, as colours that live only in the
    // layout are not returned.
    cursor.setPosition(int(prompt.indexOf("GORE")) + 1);
    const QColor drawn = cursor.charFormat().foreground().color();
    // Position 2 reads the "a" of "castle", a letter outside the refused word.
    cursor.setPosition(2);
    // Compares the two colours with each other rather than with a fixed value, so the check holds
    // under whatever palette is in use.
    EXPECT_NE(drawn, cursor.charFormat().foreground().color());
    shoot(scope, "tti_home_refused_prompt", "Ornivel");
}

// Changes each setting twice and expects exactly one event per name, so both a missing event and a
// repeated one fail. CFG, steps and high resolution change once inline and once from the sheet;
// the aspect ratio changes twice inline.
TEST_F(TTISingleViewControllerTest, SettingEventsAreLoggedOnceWhetherFromTheInlineControlOrTheSheet)
{
    fetch();
    KitScope scope;
    showHome(scope);
    input->cfgValueDidChange(11);
    input->advanceCFGChanged(12);
    // The 33.9 is replaced by 40 before anything reads the steps, so this call matters for the
    // event count and not for rounding.
    input->stepsValueDidChange(33.9f);
    input->advanceStepsChanged(40);
    input->highResDidChange(false);
    input->advanceHighResChanged(true);
    input->aspectRatioDidChange(QStringLiteral("16:9"));
    input->aspectRatioDidChange(QStringLiteral("9:16"));
    // A copy of the list as it stands after all the changes, so events sent further down would not
    // be counted.
    const QStringList sent = AnalyticalManager::shared().sentEvents();
    for (const char* name : {"CFG_Scale", "Steps_Scale", "High_Resolution_Toggle", "HS_Aspect_Ratio"})
        EXPECT_EQ(sent.count(QString::fromLatin1(name)), 1) << name;

    // Both copies follow each change.
    EXPECT_EQ(input->viewModel.steps, 40);
    EXPECT_EQ(input->viewModel.TTIDetailObject.steps, 40);
    EXPECT_EQ(input->stepsView()->steps, 40);
    // The toggle went off and then on, and the job keeps the last state as a number, here 1.
    EXPECT_EQ(input->viewModel.TTIDetailObject.high_res_results, 1);
    EXPECT_EQ(input->viewModel.TTIDetailObject.aspect_ratio, QString("9:16"));
    EXPECT_EQ(input->viewModel.TTIDetailObject.cfg, 12.f);
    // A fixed-seed toggle leaves the usage dot alone; a cleared seed reaches both copies as none.
    input->seedDidChange(std::nullopt);
    EXPECT_FALSE(input->viewModel.seed);
    EXPECT_FALSE(input->viewModel.TTIDetailObject.seed);
}

// Leaves an old prompt, cfg and negative prompt behind on purpose, so whatever a fresh job fails
// to reset shows up. The empty inspiration tests the defaults, the full one the values carried
// over.
TEST_F(TTISingleViewControllerTest, TryingAnInspirationStartsAFreshJobFromWhatItCarries)
{
    fetch();
    KitScope scope;
    showHome(scope);
    ASSERT_TRUE(type(QStringLiteral("old prompt")));
    input->cfgValueDidChange(14);
    input->advanceNegativePromptChanged(QStringLiteral("blurry"));

    // With no field set, each value falls back on its default: ratio 1:1, an empty prompt, cfg 9.5
    // instead of the 14 set above, and no negative prompt.
    Inspiration empty;
    homeTab->tryInspiration(&empty);
    EXPECT_EQ(input->viewModel.TTIDetailObject.aspect_ratio, QString("1:1"));
    EXPECT_EQ(input->viewModel.prompt, QString());
    EXPECT_FALSE(input->generateButtonView()->isEnabledRecorded());
    EXPECT_EQ(input->viewModel.cfg, 9.5f);
    EXPECT_FALSE(input->viewModel.negativePrompt);

    // Tried straight after the empty one, so Generate has to go from disabled to enabled here
    // rather than stay on from the old prompt.
    Inspiration full;
    full.prompt = QStringLiteral("neon koi");
    full.aspect_ratio = QStringLiteral("16:9");
    full.seed = 77;
    homeTab->tryInspiration(&full);
    EXPECT_EQ(input->promptView()->text(), QString("neon koi"));
    EXPECT_EQ(input->viewModel.TTIDetailObject.seed, quint64(77));
    EXPECT_EQ(input->viewModel.aspectRatio, QString("16:9"));
    EXPECT_TRUE(input->generateButtonView()->isEnabledRecorded());
}

// Each way text enters the box makes Generate follow it as typing does, and the prompt sent is
// that text.
TEST_F(TTISingleViewControllerTest, EveryWayTextEntersTheBoxEnablesGenerateAsTypingDoes)
{
    // The list of random prompts holds a single paragraph, which makes the text behind the random
    // button known in advance.
    fetch(nlohmann::json::parse(R"({"enable_textual_onboarding": false,
                                    "random_prompts": {"paragraphs": [{"text": "a glass whale over the dunes"}]}})"));
    // One way into the prompt box: a name for the failure trace, the text that must end up there,
    // and the action. The action receives both controllers because an inspiration enters through
    // the home tab and the other ways through the input.
    struct Way {
        const char* name;
        QString expected;
        std::function<void(TextToImageBaseViewController&, TTISingleViewController&)> enter;
    };
    // An ASSERT inside one of these lambdas leaves only the lambda. The failure is recorded, but
    // it is the check on the text right after enter() that stops the test.
    const Way ways[] = {
        {"a random prompt", QStringLiteral("a glass whale over the dunes"),
         [](auto&, TTISingleViewController& in) { ASSERT_TRUE(KitDriver::tap(in.promptView()->randomBtn())); }},
        {"a history pick", QStringLiteral("a tin robot reading"),
         [](auto&, TTISingleViewController& in) {
             in.promptView()->didSelectPrompt(PromptData{{}, {}, QStringLiteral("a tin robot reading"), {}}, &in);
         }},
        {"photo to prompt", QStringLiteral("a barn in fog"),
         [](auto&, TTISingleViewController& in) { in.didGeneratePrompt(QStringLiteral("a barn in fog")); }},
        {"an inspiration", QStringLiteral("neon koi"),
         [](TextToImageBaseViewController& home, auto&) {
             Inspiration koi;
             koi.prompt = QStringLiteral("neon koi");
             home.tryInspiration(&koi);
         }},
        {"a paste", QStringLiteral("a cat on a mat"),
         [](auto&, TTISingleViewController& in) {
             // Uses the real clipboard and a Ctrl+V key press, so the text box's own paste
             // handling runs instead of a setter. The clipboard is filled just before the paste,
             // as it is shared with other programs on the desktop.
             QGuiApplication::clipboard()->setText(QStringLiteral("a cat on a mat"));
             ASSERT_TRUE(KitDriver::tap(in.promptView()->promptTextView()));
             QTest::keyClick(in.promptView()->promptTextView(), Qt::Key_V, Qt::ControlModifier);
         }},
    };
    // Each round has its own KitScope and shows the home tab again, so text entered by one way
    // cannot enable Generate for the next.
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        KitScope scope;
        showHome(scope);
        // Without this starting point a button that was enabled all along would pass the check
        // after enter().
        ASSERT_FALSE(input->generateButtonView()->isEnabledRecorded());
        way.enter(*homeTab, *input);
        ASSERT_EQ(input->promptView()->text(), way.expected);
        EXPECT_EQ(input->viewModel.prompt, way.expected);
        ASSERT_TRUE(input->generateButtonView()->isEnabledRecorded());
        ASSERT_TRUE(KitDriver::tap(input->generateButtonView())) << KitDriver::failureReason().toStdString();
        // The recorder's pointer is shared by all rounds, so the size of this round's stack is
        // what ties the wait to the tap just made.
        ASSERT_TRUE(runUntil([&] { return RecordingResultScreen::last && navigation->viewControllers().size() == 2; }));
        EXPECT_EQ(RecordingResultScreen::last->viewModel->detailObjectManager.detailObject.prompt, way.expected);
    }
}

} // namespace

namespace {

// Stands as the input's delegate and writes down what it is told, in order. The empty overrides
// are there because the class must implement the whole protocol to be created.
struct RecordingHost : TTISingleProtocol {
    void generateAvailabilityChanged(bool enabled) override { availability << enabled; }
    void randomPromptApplied() override {}
    void promptViewHeightDidChange() override {}
    void promptTextDidChange(const QString&) override {}
    void didTapGenerate(TTISingleViewController*) override {}
    // A model without an id is kept as -1, so the report still counts as an entry in the list.
    void didSelectModel(TTISingleViewController*, const Model& model) override { models << model.id.value_or(-1); }
    QList<bool> availability;
    QList<qint64> models;
};

// Puts a recording delegate on the input and follows model, style and usage dot in turn. Each part
// pairs a call that must change nothing with one that must.
TEST_F(TTISingleViewControllerTest, ModelStyleAndUsageDotFollowOnlyRealChanges)
{
    fetch();
    // Pinned before the home tab is shown, so that the inline seed field is on screen when the
    // test types into it near the end.
    ASSERT_TRUE(AdvanceSettingPins::store(TextToImageAdvanceSetting::seed, true, StandardDefaults::shared()));
    KitScope scope;
    showHome(scope);
    RecordingHost host;
    input->setDelegate(&host);

    // The host is already listening, and the empty list expected below covers this call too. It
    // therefore relies on model 1 being the one chosen when the home tab comes up.
    input->applySelectedModel(model(1));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    input->advanceUnclipImageChanged(Image(picture));
    // The model already chosen: the picture stays and the host hears nothing.
    input->applySelectedModel(model(1));
    EXPECT_TRUE(input->viewModel.TTIDetailObject.unclipImage);
    EXPECT_EQ(host.models, QList<qint64>{});

    // The chip opens the picker, which reports the choice back here.
    ASSERT_TRUE(KitDriver::tap(input->modelStyleView()->modelView())) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(runUntil([&] { return KitDriver::topMost(&scope.window()) != navigation.get(); }));
    auto* picker = dynamic_cast<SearchableModelSelectionViewController*>(KitDriver::topMost(&scope.window()));
    ASSERT_TRUE(picker) << KitDriver::controllerStack(&scope.window()).join(", ").toStdString();
    // Closed without a choice, so the host's list is still empty when model 2 is applied and
    // exactly one entry is expected after that.
    picker->dismiss(false);
    QCoreApplication::processEvents();

    input->applySelectedModel(model(2));
    EXPECT_EQ(host.models, QList<qint64>{2});
    EXPECT_EQ(input->viewModel.TTIDetailObject.modelIdentifier, 2);

    // A style changes the chip and the identifier, never the job's style_id.
    const auto styleIdBefore = input->viewModel.TTIDetailObject.style_id;
    const QList<Style> styles = HomeViewModel::shared().remoteConfigUseCases.getTTIStyle->execute();
    // Fatal, because styles[1] is read next and would be out of range with fewer than two styles.
    ASSERT_GE(styles.size(), 2);
    input->didSelectStyle(styles[1]);
    EXPECT_EQ(input->viewModel.styleIdentifierId, styles[1].id);
    EXPECT_EQ(input->viewModel.TTIDetailObject.styleIdentifierId, styles[1].id);
    EXPECT_EQ(input->viewModel.TTIDetailObject.style_id, styleIdBefore);
    EXPECT_EQ(input->modelStyleView()->styleName(), styles[1].style_name.value_or(QString()));

    // The dot: a fixed-seed toggle leaves it; a seed typed inline turns it on, for every input.
    input->fixedSeedDidChange(true);
    // The shared flag is what other inputs read, so it is checked here beside the dot's own state.
    EXPECT_FALSE(HomeViewModel::shared().TTIAdvanceUsage);
    ASSERT_TRUE(KitDriver::typeText(input->seedView(), QStringLiteral("seedTextField"), QStringLiteral("1234")))
        << KitDriver::failureReason().toStdString();
    EXPECT_EQ(input->viewModel.TTIDetailObject.seed, quint64(1234));
    EXPECT_TRUE(input->advanceSettingView()->isUsed());
    EXPECT_TRUE(HomeViewModel::shared().TTIAdvanceUsage);
    // A second input that took no part in the typing. Its view is requested first so that the dot
    // exists, then the indicator is restored; as nothing was set on this object, the state can
    // only come from what is shared.
    TTISingleViewController other;
    other.view();
    other.restoreAdvanceSettingsIndicator();
    EXPECT_TRUE(other.advanceSettingView()->isUsed());

    // What the settings sheet reports is kept the same way, so the dot survives this screen.
    for (const bool used : {false, true}) {
        input->advanceSettingsUpdated(used);
        EXPECT_EQ(input->advanceSettingView()->isUsed(), used);
        EXPECT_EQ(HomeViewModel::shared().TTIAdvanceUsage, used);
        other.restoreAdvanceSettingsIndicator();
        EXPECT_EQ(other.advanceSettingView()->isUsed(), used);
    }
    // The host is a local and is gone when the test body ends, while the fixture still holds the
    // home tab and its input, so the input must let go of it first.
    input->setDelegate(nullptr);
}

} // namespace

namespace {

// Sets three values through the input's callbacks and expects the sheet to show them each time it
// opens.
TEST_F(TTISingleViewControllerTest, TheAdvancedSettingsSheetOpensWithTheJobsValuesAndDoesNotScroll)
{
    fetch();
    // The tap on the settings button creates the sheet by its registered screen, so the
    // registration has to come first.
    registerAdvanceSettingsScreens();
    KitScope scope;
    showHome(scope);
    input->cfgValueDidChange(12.5f);
    input->seedDidChange(quint64(99));
    input->advanceNegativePromptChanged(QStringLiteral("blurry"));
    // The second round shows that closing the sheet loses none of the job's values and that it can
    // be opened again.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(KitDriver::tap(input->advanceSettingView())) << KitDriver::failureReason().toStdString();
        ASSERT_TRUE(runUntil([&] { return KitDriver::topMost(&scope.window()) != homeTab.get(); }));
        auto* settings = dynamic_cast<TTIAdvanceFeatureViewController*>(KitDriver::topMost(&scope.window()));
        ASSERT_TRUE(settings) << KitDriver::controllerStack(&scope.window()).join(", ").toStdString();
        // The settings sit inside a navigation controller of their own, and that one is what gets
        // dismissed to take the whole sheet away.
        NavigationController* sheet = settings->navigationController();
        ASSERT_TRUE(sheet);
        EXPECT_EQ(settings->cfg, 12.5f);
        EXPECT_EQ(settings->seed, quint64(99));
        EXPECT_EQ(settings->negativePrompt, QString("blurry"));
        EXPECT_FALSE(settings->isScrollEnabled);
        EXPECT_EQ(settings->delegate(), static_cast<TTIAdvanceDelegate*>(input));
        if (round == 0) shoot(scope, "tti_home_advanced_sheet", "Advance Settings");
        sheet->dismiss(false);
        // Waits until the home tab is on top again; otherwise the next round would tap while the
        // old sheet still covers the button.
        ASSERT_TRUE(runUntil([&] { return KitDriver::topMost(&scope.window()) == homeTab.get(); }))
            << KitDriver::controllerStack(&scope.window()).join(", ").toStdString();
    }
}

} // namespace

// Follows one chosen ratio through the strip, the job sent, the strip after coming back, and the
// advanced sheet. The dropped entry makes positions in the strip differ from positions in the
// config, so an index used against the wrong list would pick another ratio.
TEST_F(TTISingleViewControllerTest, TheStripAndTheSheetHighlightTheRatioTheJobSends)
{
    // The strip leaves out the entry without a width.
    fetch({{"text_to_image_aspect_ratios", nlohmann::json::parse(R"([{"ratio": "1:1"}, {"ratio": "2:1", "width": 0, "height": 512},
                                                                    {"ratio": "16:9"}, {"ratio": "9:16"}])")}});
    registerAdvanceSettingsScreens();
    KitScope scope;
    showHome(scope);
    // Returns the text of the selected entry, or an empty string when the index lies outside the
    // list, so a missing selection fails as a readable comparison and not as an invalid read.
    const auto highlighted = [](AspectRatioView* strip) {
        const QList<AspectRatioData> shown = strip->entries();
        const int at = strip->selectedIndex;
        return at >= 0 && at < shown.size() ? shown[at].ratio.value_or(QString()).toStdString() : std::string();
    };
    AspectRatioView* strip = input->aspectRatioView();
    ASSERT_EQ(strip->entries().size(), 3);
    // Item 1 of the strip is "16:9": of the four configured entries "2:1" is left out, which moves
    // "16:9" from position 2 to 1. In the unfiltered list, index 1 would be "2:1".
    ASSERT_TRUE(KitDriver::tap(strip->aspectCollectionView()->cellForItem(IndexPath{0, 1}))) << KitDriver::failureReason().toStdString();
    EXPECT_EQ(highlighted(strip), "16:9");

    ASSERT_TRUE(type(QStringLiteral("a lighthouse"))) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(KitDriver::tap(input->generateButtonView())) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(runUntil([&] { return RecordingResultScreen::last && navigation->viewControllers().size() == 2; }));
    EXPECT_EQ(RecordingResultScreen::last->viewModel->detailObjectManager.detailObject.aspect_ratio, "16:9");
    navigation->popViewController(false);
    ASSERT_TRUE(runUntil([&] { return navigation->viewControllers().size() == 1; }));
    EXPECT_EQ(highlighted(strip), "16:9") << "after the next appearance";

    ASSERT_TRUE(KitDriver::tap(input->advanceSettingView())) << KitDriver::failureReason().toStdString();
    TTIAdvanceFeatureViewController* settings = nullptr;
    // The cast gives null until the settings are on top, and the view must be loaded before its
    // strip is read. Because the pointer is assigned on each poll, it is current when the wait
    // succeeds.
    ASSERT_TRUE(runUntil([&] {
        settings = dynamic_cast<TTIAdvanceFeatureViewController*>(KitDriver::topMost(&scope.window()));
        return settings && settings->isViewLoaded();
    }));
    EXPECT_EQ(highlighted(settings->aspectRatioView()), "16:9") << "in the advanced settings";
}

// A ratio that comes from a job (an inspiration tried) is scrolled into view on the strip and on
// the advanced sheet, though it lies beyond the strip's edge.
TEST_F(TTISingleViewControllerTest, ARatioChosenElsewhereIsBroughtIntoView)
{
    // Eight entries make the strip wider than the window, and "21:9" stands last so that it starts
    // out beyond the edge.
    fetch({{"text_to_image_aspect_ratios", nlohmann::json::parse(R"([{"ratio": "1:1"}, {"ratio": "16:9"}, {"ratio": "9:16"},
        {"ratio": "4:3"}, {"ratio": "3:4"}, {"ratio": "3:2"}, {"ratio": "2:3"}, {"ratio": "21:9"}])")}});
    registerAdvanceSettingsScreens();
    KitScope scope;
    showHome(scope);
    // True only when the last entry, item 7 of 8 here, is selected and its whole frame lies inside
    // the collection's bounds; a cell cut off at the edge counts as not shown. The layout is
    // brought up to date first, as the frame would otherwise be stale.
    const auto lastWhole = [](AspectRatioView* strip) {
        CollectionView* collection = strip->aspectCollectionView();
        collection->layoutIfNeeded();
        const IndexPath last{0, int(strip->entries().size()) - 1};
        return strip->selectedIndex == last.item && collection->bounds().contains(collection->layoutAttributesForItem(last)->frame);
    };
    ASSERT_FALSE(lastWhole(input->aspectRatioView())) << "the window is narrower than the strip";

    Inspiration wide;
    wide.prompt = QStringLiteral("a long road");
    wide.aspect_ratio = QStringLiteral("21:9");
    homeTab->tryInspiration(&wide);
    EXPECT_TRUE(lastWhole(input->aspectRatioView()));

    ASSERT_TRUE(KitDriver::tap(input->advanceSettingView())) << KitDriver::failureReason().toStdString();
    TTIAdvanceFeatureViewController* settings = nullptr;
    ASSERT_TRUE(runUntil([&] {
        settings = dynamic_cast<TTIAdvanceFeatureViewController*>(KitDriver::topMost(&scope.window()));
        return settings && settings->isViewLoaded() && settings->aspectRatioView()->isVisible();
    }));
    // Polled rather than checked once, since the strip can be visible before the sheet has
    // finished laying out and scrolling.
    EXPECT_TRUE(runUntil([&] { return lastWhole(settings->aspectRatioView()); })) << "in the advanced settings";
}

namespace {
// An empty controller of its own type, so the test can recognise what was pushed without running
// the real generator.
class GeneratorStandIn : public ViewController {};
} // namespace

TEST_F(TTISingleViewControllerTest, AcceptingThePhotoTermsOpensThePromptGeneratorAtOnce)
{
    registerHelpScreens();
    Storyboard::registerFactory(QStringLiteral("Main"), QStringLiteral("GeneratePromptViewController"),
                                [] { return std::make_shared<GeneratorStandIn>(); });
    fetch({{"enable_textual_onboarding", false}});
    KitScope scope;
    showHome(scope);
    // The terms have to be unaccepted at this point, or the road through them would not be the one
    // tested.
    ASSERT_FALSE(StandardDefaults::shared().isTosViewed());

    ASSERT_TRUE(KitDriver::tap(input->promptView()->generatePromptBtn())) << KitDriver::failureReason().toStdString();
    pgInfoViewController* terms = nullptr;
    // The chain of presented controllers may still be empty on early polls, and the pointer is set
    // anew each time. The button must also be visible, because the next step taps it.
    ASSERT_TRUE(runUntil([&] {
        const auto chain = KitDriver::presentationChain(&scope.window());
        terms = chain.isEmpty() ? nullptr : dynamic_cast<pgInfoViewController*>(chain.last());
        return terms && terms->acceptBtn() && terms->acceptBtn()->isVisible();
    }));
    EXPECT_EQ(navigation->viewControllers().size(), 1) << "nothing is pushed before the terms are accepted";

    ASSERT_TRUE(KitDriver::tap(terms->acceptBtn()));
    ASSERT_TRUE(runUntil([&] { return dynamic_cast<GeneratorStandIn*>(navigation->topViewController()) != nullptr; }));
    EXPECT_TRUE(StandardDefaults::shared().isTosViewed());
    // The home tab and one generator make two; a second push from the same acceptance would make
    // three.
    EXPECT_EQ(navigation->viewControllers().size(), 2) << "opened once";
}

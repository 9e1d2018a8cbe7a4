// The remix form, its advanced-settings sheet and its mode list, on the remix home.
#include "data/config/StandardDefaults.h"
#include "features/blocks/prompt/history/NegativePromptView.h"
#include "features/blocks/prompt/PromptCustomTextView.h"
#include "features/blocks/prompt/inspirations/InspirationList.h"
#include "features/blocks/prompt/inspirations/InspirationScreens.h"
#include "features/blocks/prompt/inspirations/InspirationViewController.h"
#include "features/blocks/prompt/photo_to_prompt/GeneratePromptDelegate.h"
#include "features/roads/remix/advanced/IRAdvanceFeatureViewController.h"
#include "features/roads/remix/advanced/IRAdvanceSettingsDescriptionViewController.h"
#include "features/blocks/image_import/ImageImportView.h"
#include "features/roads/remix/controls/ImageStrengthView.h"
#include "features/roads/remix/modes/ModeCell.h"
#include "features/roads/remix/modes/ModeSelectionViewController.h"
#include "features/roads/remix/modes/ModeView.h"
#include "features/blocks/controls/CFGScaleView.h"
#include "features/blocks/controls/SeedView.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/views/ScrollView.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/focus/KeyboardFocus.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/controllers/Window.h"
#include "tests/features/blocks/prompt/PhotoTermsGate.h"
#include "tests/features/roads/remix/screens/RemixFixture.h"
#include "tests/support/ScreenChecks.h"

#include <cmath>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// form() calls showHome() on each use, so a test calls it once and keeps the reference it gets
// back.
class RemixInputTest : public RemixFixture {
protected:
    IRSingleViewController& form() { return *showHome().remixInput(); }

    // Polls until the host presents a NavigationController whose first controller is a T. found is
    // set afresh on every poll, so no sheet, an empty stack or a root of another type all end in
    // null. Callers have to check the result before using it.
    template <typename T>
    T* presentedRoot(ViewController& host)
    {
        T* found = nullptr;
        runUntil([&] {
            auto* navigation = dynamic_cast<NavigationController*>(host.presentedViewController());
            found = navigation && !navigation->viewControllers().empty()
                        ? dynamic_cast<T*>(navigation->viewControllers().front().get())
                        : nullptr;
            // The presentation must also have finished, since callers go on to take pictures of
            // the sheet and tap in it.
            return found && !host.presentedViewController()->isBeingPresented();
        });
        return found;
    }
};

// What the advanced-settings sheet tells its host, in order.
class RecordingHost : public IRAdvanceDelegate {
public:
    // arg() formats a bool as an integer, so true is recorded as 1 and false as 0: an unpinned
    // strength reads "strengthPin:0".
    void strengthPinChanged(bool p) override { calls << QStringLiteral("strengthPin:%1").arg(p); }
    void negativePromptPinChanged(bool p) override { calls << QStringLiteral("negativePromptPin:%1").arg(p); }
    void cfgPinChanged(bool p) override { calls << QStringLiteral("cfgPin:%1").arg(p); }
    void seedPinChanged(bool p) override { calls << QStringLiteral("seedPin:%1").arg(p); }
    void strengthChanged(float v) override { calls << QStringLiteral("strength:%1").arg(v); }
    void negativePromptChanged(const QString& t) override { calls << "negativePrompt:" + t; }
    // An absent seed is recorded as "seed:0", the same text as a seed of 0.
    void seedChanged(std::optional<quint64> s) override { calls << QStringLiteral("seed:%1").arg(s.value_or(0)); }
    void cfgChanged(float v) override { calls << QStringLiteral("cfg:%1").arg(v); }
    void advanceSettingsUsed(bool u) override { calls << QStringLiteral("used:%1").arg(u); }
    void seedFixedChanged(bool f) override { calls << QStringLiteral("fixed:%1").arg(f); }
    QStringList calls;
};

} // namespace

// Generate is read after each single change: nothing given, both given, picture removed, picture
// back, prompt cleared. Both later refusals start from the enabled state, so the one part just
// taken away is what turns the button off.
TEST_F(RemixInputTest, DefaultsShowOnlyTheStrengthAndGenerateNeedsAPictureAndAPrompt)
{
    IRSingleViewController& remix = form();
    EXPECT_TRUE(remix.strengthView()->isVisible()) << "pinned until unpinned";
    EXPECT_FALSE(remix.strengthView()->isUpdated()) << "the default strength is no change";
    for (QWidget* control : std::initializer_list<QWidget*>{remix.cfgView(), remix.seedView(), remix.negativePromptView()})
        EXPECT_FALSE(control->isVisible()) << control->objectName().toStdString();
    EXPECT_EQ(remix.modeView()->modeTitle()->text(), "Scribble") << "the card of the remote default mode";
    // The thumbnail arrives some time after the card shows, so the check polls with a limit of its
    // own instead of looking once.
    EXPECT_TRUE(runUntil([&] { return !remix.modeView()->modeImage()->image().isNull(); }, 20'000)) << "the card's thumbnail";
    EXPECT_EQ(remix.viewModel.modelIdentifier(), 11);
    EXPECT_FALSE(remix.isGenerateEnabled());

    fill(remix, QStringLiteral("a castle"), photo());
    EXPECT_TRUE(remix.isGenerateEnabled());
    ASSERT_TRUE(KitDriver::tap(remix.imageImportView()->imageRemoveBtn()));
    EXPECT_FALSE(remix.isGenerateEnabled()) << "no picture";
    EXPECT_FALSE(remix.viewModel.image().has_value());
    EXPECT_TRUE(remix.viewModel.originalImage().has_value()) << "the picture as picked stays for a later crop";
    // The prompt is still in the box, so a lab result with both pictures is enough to turn
    // Generate on again.
    remix.photoLabDidFinish(ImageDataset{photo(), photo(), std::nullopt});
    EXPECT_TRUE(remix.isGenerateEnabled());
    remix.promptView()->clearPrompt();
    EXPECT_FALSE(remix.isGenerateEnabled()) << "no prompt";
    EXPECT_TRUE(remix.viewModel.prompt().isEmpty());
    // An original picture is already held at this point, so the check shows that a half-empty
    // result does not wipe it.
    remix.photoLabDidFinish(ImageDataset{std::nullopt, photo(), std::nullopt});
    EXPECT_TRUE(remix.viewModel.originalImage().has_value()) << "a lab result without both pictures is ignored";
}

// The typed word is in capitals, and the list of detected words keeps it as typed rather than in
// lower case.
TEST_F(RemixInputTest, ABannedWordInAnyCaseIsMarkedAndNothingIsPushed)
{
    IRSingleViewController& remix = form();
    fill(remix, QStringLiteral("an EXPLICIT castle"), photo());
    // Taken before the tap, because a successful Generate would push the result screen and make
    // the stack one deeper.
    const size_t depth = navigation->viewControllers().size();
    ASSERT_TRUE(KitDriver::tap(remix.generateButtonView()));
    // Gives a queued push the chance to run. Without it an unchanged depth could just mean that
    // the push had not happened yet.
    QCoreApplication::processEvents();
    EXPECT_EQ(navigation->viewControllers().size(), depth);
    EXPECT_TRUE(remix.promptView()->isNsfw());
    EXPECT_EQ(remix.viewModel.explicitDetectedWords, QStringList{"EXPLICIT"});
    EXPECT_TRUE(remixRequests().isEmpty());
    shoot("remix_input_banned_word", "Image Remix");
}

// Follows the pins from the sheet through its help page to storage: the help page lists what is
// pinned, and its Done button both reports the pins to the delegate and writes them to the
// defaults.
TEST_F(RemixInputTest, TheSheetStartsFromTheJobAndDoneWritesEveryPinInCaseOrder)
{
    IRSingleViewController& remix = form();
    remix.presentAdvanceSettings();
    auto* sheet = presentedRoot<IRAdvanceFeatureViewController>(remix);
    ASSERT_TRUE(sheet);
    // These come from the job behind the form: 9.5 steps, strength 70 and no seed. A sheet made
    // without a job shows strength 0 instead, as a later test checks.
    EXPECT_EQ(sheet->cfgView()->steps(), 9.5f);
    EXPECT_EQ(sheet->imageStrengthView()->strength(), 70.f);
    EXPECT_EQ(sheet->seedView()->seed(), std::nullopt);
    shoot("remix_advanced_settings", "Advance Settings");

    // A host of its own hears the pins; the form's shown controls follow the same reports.
    RecordingHost host;
    // Replaces the form as the sheet's delegate, so what Done reports from here on lands in the
    // recording and not on the form.
    sheet->setDelegate(&host);
    sheet->didTapTrailingMenuButton();
    IRAdvanceSettingsDescriptionViewController* help = nullptr;
    // The help page is pushed on the sheet's own navigation controller, not on the one that holds
    // the home, so that is the stack to poll.
    ASSERT_TRUE(runUntil([&] {
        help = dynamic_cast<IRAdvanceSettingsDescriptionViewController*>(sheet->navigationController()->topViewController());
        return help != nullptr;
    }));
    EXPECT_EQ(help->pinnedSettingsTitles, QStringList{"Image Strength"}) << "no pins stored: only the strength";
    shoot("remix_advanced_settings_help", "Settings");
    ASSERT_TRUE(KitDriver::tap(help->doneButton()));
    // The whole list is compared, so an extra, absent or reordered report fails. The pins that are
    // off are reported too, each with 0.
    EXPECT_EQ(host.calls, (QStringList{"negativePromptPin:0", "strengthPin:1", "cfgPin:0", "seedPin:0"}));
    const StandardDefaults& defaults = StandardDefaults::shared();
    // A key that is present with false differs from one never written. This loop shows that Done
    // stores all four pins, including those left off.
    for (const char* key : {"irnegativePromptVisible", "irStrength", "ircfgVisible", "irseedVisible"})
        EXPECT_TRUE(defaults.isKeyPresent(QString::fromLatin1(key))) << key;
    EXPECT_TRUE(defaults.irStrength());
    EXPECT_FALSE(defaults.ircfgVisible());

    // A pinned CFG shows on the form.
    remix.cfgPinChanged(true);
    // The sheet now reports to the recording host, which is why the form is told of the pin by a
    // direct call.
    EXPECT_TRUE(remix.cfgView()->isVisible());
}

// Picking a row closes the list first and changes the job only after kDeliveryDelay. The test
// therefore looks at the job twice, once after the list has gone and once after the delay has been
// let pass.
TEST_F(RemixInputTest, AChosenModeReachesTheJobOnlyAfterTheListHasClosed)
{
    IRSingleViewController& remix = form();
    ASSERT_TRUE(KitDriver::tap(remix.modeView()));
    ModeSelectionViewController* list = nullptr;
    // The assignment is the condition as well: the cast gives null until the mode list is on top,
    // and list keeps the pointer that ended the wait.
    ASSERT_TRUE(runUntil([&] { return (list = dynamic_cast<ModeSelectionViewController*>(navigation->topViewController())); }));
    TableView* table = list->modeTableView();
    // Lays the rows out now, before the cells are asked for by index.
    table->layoutIfNeeded();
    ASSERT_EQ(table->numberOfItems(0), 3);
    EXPECT_EQ(list->promptLabel()->text(), "Pick how the remix should follow your picture");
    // Returns false for a row that has no ModeCell as well as for one that is not marked.
    const auto marked = [&](int row) {
        auto* cell = qobject_cast<ModeCell*>(table->cellForItem(IndexPath::forRow(row)));
        return cell && cell->isMarkedSelected();
    };
    EXPECT_TRUE(marked(0));
    EXPECT_FALSE(marked(1));
    auto* first = qobject_cast<ModeCell*>(table->cellForItem(IndexPath::forRow(0)));
    ASSERT_TRUE(first);
    EXPECT_TRUE(runUntil([&] { return !first->modeImage()->image().isNull(); }, 20'000)) << "the row's picture from the asset host";
    shoot("remix_modes", "Select Mode");

    // A weak pointer watches the list without keeping it alive. A shared one would hold the list
    // itself, and the check after the tap would prove nothing.
    const std::weak_ptr<ViewController> listHold = list->sharedFromThis();
    ASSERT_TRUE(KitDriver::tapItem(table, IndexPath::forRow(1)));
    EXPECT_FALSE(listHold.expired()) << "the list closed by its own row outlives that tap";
    // The list may be destroyed once it has left the stack, so from here the pointer is compared
    // but not followed.
    ASSERT_TRUE(runUntil([&] { return navigation->topViewController() != list; }));
    EXPECT_EQ(remix.viewModel.control(), "scribble") << "not before 0.2 s";
    // Lets the delivery delay pass. The check for the old mode has to stand before this call,
    // which is what lets the new mode through.
    scope.advance(ModeSelectionViewController::kDeliveryDelay);
    ASSERT_TRUE(runUntil([&] { return remix.viewModel.control() == "depth"; }));
    EXPECT_EQ(remix.modeView()->modeTitle()->text(), "Depth");

    // A mode without parameter changes the card, not the job.
    Mode unnamed;
    unnamed.displayName = QStringLiteral("Mystery");
    remix.didSelectMode(unnamed);
    EXPECT_EQ(remix.viewModel.control(), "depth");
    EXPECT_EQ(remix.modeView()->modeTitle()->text(), "Mystery");
}

// The value is cut to a whole number before it is compared with 70. So 70.9 counts as 70 and is no
// change, where rounding would give 71, while 42.5 counts as 42 and is one. Zero is a real choice,
// not an unset value.
TEST_F(RemixInputTest, TheStrengthControlCountsOnlyAWholeNumberOtherThanSeventyAsAChange)
{
    ImageStrengthView view;
    struct Case {
        float value;
        bool updated;
    };
    for (const Case& c : {Case{70, false}, Case{70.9f, false}, Case{0, true}, Case{42.5f, true}}) {
        view.setStrength(c.value);
        EXPECT_EQ(view.isUpdated(), c.updated) << c.value;
    }
}

TEST_F(RemixInputTest, AnInspirationOfTheGridGivesTheFormOnlyItsPrompt)
{
    // The inspiration sheet is opened by its identifier, so the screens are registered before the
    // home is shown.
    registerInspirationScreens();
    ImageRemixBaseViewController& home = showHome();
    IRSingleViewController& remix = *home.remixInput();
    // The form starts with a prompt and a picture of its own, so the later checks can tell that
    // the first is replaced and the second is kept.
    fill(remix, QStringLiteral("a castle"), photo());
    CollectionView* grid = home.inspirationCollectionView();
    grid->layoutIfNeeded();
    const QList<Inspiration> inspirations = InspirationList::current();
    ASSERT_FALSE(inspirations.isEmpty()) << "the stand-in's list";
    ASSERT_EQ(grid->numberOfItems(0), inspirations.size());
    // The height above zero rules out a grid that is not laid out yet, where 0 would equal 0. The
    // content height is rounded up, so 812.4 asks for a grid 813 tall.
    ASSERT_TRUE(runUntil([&] { return grid->height() > 0 && grid->height() == int(std::ceil(grid->contentSize().height())); }))
        << "the grid is as tall as its content";
    const QSizeF card = grid->cellForItem(IndexPath::forItem(0))->size();
    // Whole-number arithmetic: a card 163 wide must be 163 + 163 / 4 = 163 + 40 = 203 high.
    EXPECT_EQ(int(card.height()), int(card.width()) + int(card.width()) / 4) << "4:5 cards";

    // Scrolls so that the grid's top lies 40 below the top of the scroll view. This also moves the
    // offset away from 0, unless the grid starts there, which gives the later check for 0 its
    // meaning.
    home.mainScrollView()->setContentOffset(QPoint(0, grid->mapTo(home.mainScrollView()->widget(), QPoint(0, 0)).y() - 40));
    shoot("remix_home_inspirations", "Image Remix");
    ASSERT_TRUE(KitDriver::tapItem(grid, IndexPath::forItem(0)));
    auto* sheet = qobject_cast<InspirationViewController*>(home.presentedViewController());
    ASSERT_TRUE(sheet) << "the inspiration opens by its identifier";
    EXPECT_EQ(sheet->inspiration, inspirations[0]);
    // The sheet is closed without using the inspiration; the home is then called directly with the
    // same entry.
    sheet->dismiss(false);

    home.tryInspiration(inspirations[0]);
    EXPECT_EQ(remix.viewModel.prompt(), inspirations[0].prompt.value_or(QString()));
    EXPECT_TRUE(remix.viewModel.image().has_value()) << "the picture stays";
    EXPECT_EQ(home.mainScrollView()->contentOffset().y(), 0);
    // The cast selects the overload that takes a pointer. A null inspiration clears the prompt
    // instead of leaving the last one in place.
    home.tryInspiration(static_cast<const Inspiration*>(nullptr));
    EXPECT_TRUE(remix.viewModel.prompt().isEmpty());
}

// Each round has its own host and sheet, so no report carries over. Without a seed nothing is
// reported; with 42 the sheet says first that advanced settings are used and then names the seed,
// once.
TEST_F(RemixInputTest, TheSheetReportsAGivenSeedOnceAndNothingForEmptyValues)
{
    struct Case {
        std::optional<quint64> seed;
        QStringList calls;
        float strength;
    };
    for (const Case& c : {Case{std::nullopt, {}, 0.f}, Case{42, {"used:1", "seed:42"}, 0.f}}) {
        RecordingHost host;
        IRAdvanceFeatureViewController sheet;
        sheet.setDelegate(&host);
        sheet.seed = c.seed;
        // Loads the sheet's view, and the reports are expected right after it. The delegate and
        // the seed must be set before this call.
        sheet.view();
        EXPECT_EQ(host.calls, c.calls);
        EXPECT_EQ(sheet.cfgView()->steps(), 9.5f);
        EXPECT_EQ(sheet.imageStrengthView()->strength(), c.strength) << "no strength given";
        // A given seed does not tick the box for a fixed seed by itself.
        EXPECT_FALSE(sheet.seedView()->checkBoxFixed()->isSelected());
    }
}

// The stack depth separates the two stages: it stays the same while the terms are up and grows by
// exactly one after they are accepted.
TEST_F(RemixInputTest, AcceptingThePhotoTermsOpensThePromptGeneratorAtOnceAndItsPromptFillsTheBox)
{
    PhotoTermsGate gate;
    IRSingleViewController& input = form();
    // A precondition: with the terms already accepted the sheet would not appear, and the first
    // half of the test would have nothing to wait for.
    ASSERT_FALSE(StandardDefaults::shared().isTosViewed());
    const size_t depth = navigation->viewControllers().size();

    input.openPromptGenerator();
    pgInfoViewController* terms = gate.waitForSheet(scope.window());
    ASSERT_TRUE(terms);
    EXPECT_EQ(navigation->viewControllers().size(), depth) << "nothing is pushed before the terms are accepted";
    ASSERT_TRUE(KitDriver::tap(terms->acceptBtn())) << KitDriver::failureReason().toStdString();
    PhotoTermsGate::Generator* generator = gate.waitForGenerator(*navigation);
    ASSERT_TRUE(generator);
    EXPECT_TRUE(StandardDefaults::shared().isTosViewed());
    EXPECT_EQ(navigation->viewControllers().size(), depth + 1) << "opened once";
    // The form itself receives the prompt. The cast names its delegate part, whose address can
    // differ from that of the whole object.
    ASSERT_EQ(generator->delegate, static_cast<GeneratePromptDelegate*>(&input));

    // Calls the delegate as the generator would. The text must reach both the box and the job,
    // which are checked apart.
    generator->delegate->didGeneratePrompt(QStringLiteral("a lighthouse at dusk"));
    EXPECT_EQ(input.promptView()->text(), QStringLiteral("a lighthouse at dusk"));
    EXPECT_EQ(input.viewModel.prompt(), QStringLiteral("a lighthouse at dusk"));

    // Accepted for good: the next ask opens the generator without the sheet.
    navigation->popViewController(false);
    // The first generator was popped before this call, so the one awaited next is not the old one
    // still on the stack.
    input.openPromptGenerator();
    ASSERT_TRUE(gate.waitForGenerator(*navigation));
    EXPECT_FALSE(input.presentedViewController());
}

// Reads colours out of real screenshots, once per theme, so a tint or background that fails to
// follow the theme shows up as a wrong pixel.
TEST_F(RemixInputTest, TheUploadArrowAndThePinnedSeedFieldShowInBothThemes)
{
    IRSingleViewController& remix = form();
    remix.seedPinChanged(true);
    ASSERT_TRUE(runUntil([&] { return remix.seedView()->isVisible(); }));
    Button* upload = remix.imageImportView()->uploadBtn();
    QWidget* field = remix.seedView()->findChild<QWidget*>(QStringLiteral("seedTextField"));
    ASSERT_TRUE(field);
    // The colours are read from a picture of the window, so the field has to lie inside the
    // visible part first.
    KeyboardFocus::scrollIntoView(field);
    for (UserInterfaceStyle style : {UserInterfaceStyle::Light, UserInterfaceStyle::Dark}) {
        scope.window().setOverrideUserInterfaceStyle(style);
        // Lets the window restyle and repaint before the picture is taken.
        QCoreApplication::processEvents();
        const QImage shot = KitDriver::screenshot(&scope.window());
        // The arrow sits at the button's leading end, on the button's own colour.
        const QRect button = ScreenChecks::frameInShot(upload, &scope.window(), shot);
        // A square at the button's left end, as wide as the button is high. With a button 44 high,
        // taking 6 off each side leaves 32 x 32 to search for the arrow.
        const QRect arrow(button.left(), button.top(), button.height(), button.height());
        // The button's own colour is read half a height in from the left and 2 below the top,
        // above the area that is searched for the arrow.
        const QColor pill = shot.pixelColor(button.left() + button.height() / 2, button.top() + 2);
        EXPECT_GE(ScreenChecks::strongestContrast(shot, arrow.adjusted(6, 6, -6, -6), pill), 3.0) << int(style);
        // The empty field shows the box it lies in, not a box of its own.
        const QRect inField = ScreenChecks::frameInShot(field, &scope.window(), shot);
        // One sample lies 3 left of the field, on the surrounding box, the other 3 inside its
        // right end. Equal colours mean that the field paints no background of its own.
        const QColor box = shot.pixelColor(inField.left() - 3, inField.center().y());
        EXPECT_EQ(shot.pixelColor(inField.right() - 3, inField.center().y()), box) << int(style);
    }
    // The loop ends on the dark theme, so the window is put back to light.
    scope.window().setOverrideUserInterfaceStyle(UserInterfaceStyle::Light);
}

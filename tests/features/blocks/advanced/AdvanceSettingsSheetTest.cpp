/*
 * Presents the advanced-settings sheet in a test window, drives it with simulated taps, drags and
 * keys, and compares the controls, the calls its host receives and the stored pins. The fixture's
 * present() builds the whole chain anew: window, presenting screen, navigation controller and
 * settings screen, with a recording host as delegate. Values are handed over before the view
 * loads, because the sheet takes them up while loading. From there openDescriptionPage() pushes
 * the page on which settings are pinned; its Done writes the pins and reports them to the host,
 * while going back discards them. Host events are plain strings in order of arrival, so tests
 * clear them before the step they measure.
 */
#include "data/config/StandardDefaults.h"
#include "data/config/UserDefaultsKeys.h"
#include "features/roads/text_to_image/edit/AdvanceSettingsScreens.h"
#include "features/blocks/advanced/GenerativeFillAdvanceSettings.h"
#include "platform/kit/controllers/NavigationController.h"
#include "ui/style/UIColor.h"
#include "features/blocks/advanced/TTIAdvanceFeatureViewController.h"
#include "features/blocks/controls/SettingHeaderView.h"
#include "features/blocks/prompt/history/NegativePromptView.h"
#include "features/blocks/advanced/TTIAdvanceNav.h"
#include "features/blocks/advanced/TTIAdvanceSettingsDescriptionViewController.h"
#include "features/blocks/controls/AspectRatioView.h"
#include "features/blocks/controls/CFGScaleView.h"
#include "features/blocks/controls/HighResolutionView.h"
#include "features/blocks/controls/SeedView.h"
#include "features/blocks/controls/StepsView.h"
#include "features/blocks/controls/UnclipView.h"
#include "platform/defaults/DefaultsStore.h"
#include "platform/kit/controllers/BarButtonItem.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/controllers/NavigationItem.h"
#include "platform/kit/controllers/SheetDetent.h"
#include "platform/kit/controllers/SheetPresentationController.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/views/StackView.h"
#include "platform/kit/views/TextField.h"
#include "platform/kit/views/Switch.h"
#include "tests/features/blocks/controls/ControlsFixture.h"
#include "tests/features/blocks/advanced/RecordingAdvanceHost.h"
#include "ui/controls/ExpandableDescriptionComponentView.h"
#include "ui/controls/SliderWithLabel.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// The 1:1 entry comes first because the sheet is expected to start at index 0 when no ratio was
// chosen.
const QByteArray kRatios = R"({"text_to_image_aspect_ratios": [
    {"id": 1, "ratio": "1:1", "width": 512, "height": 512},
    {"id": 2, "ratio": "16:9", "width": 16, "height": 9},
    {"id": 3, "ratio": "9:16", "width": 9, "height": 16}]})";

// The flags are optional because a missing one is not the same as false: without flags, steps and
// high resolution are shown and the reference image is hidden. The argument order is high
// resolution, steps, reference image.
Model model(std::optional<bool> hdr, std::optional<bool> steps, std::optional<bool> unclip)
{
    Model m;
    m.id = 7;
    m.name = QStringLiteral("Realist");
    m.isHdrEnabled = hdr;
    m.isStepsSliderEnabled = steps;
    m.isUnclipEnabled = unclip;
    return m;
}

// The screen, its navigation controller and the window are held as members, so they stay alive
// between the steps of a test. The host gathers events across several present() calls unless a
// test clears it.
class AdvanceSettingsSheetTest : public ControlsFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        // Comes before present(), which looks the sheet up in its storyboard by name.
        registerAdvanceSettingsScreens();
    }

    // Presents the sheet as the input screen does, after fill() has set its values.
    void present(const std::function<void(TTIAdvanceFeatureViewController&)>& fill = {},
                 QList<SheetDetent> detents = {SheetDetent::large()})
    {
        scope = std::make_unique<KitScope>();
        root = std::make_shared<ControlsScreen>([](QWidget*, QVBoxLayout*) {});
        scope->show(root);
        nav = Storyboard(TTIAdvanceNav::kStoryboard).instantiate<TTIAdvanceNav>(TTIAdvanceNav::kIdentifier);
        ASSERT_TRUE(nav);
        screen = std::dynamic_pointer_cast<TTIAdvanceFeatureViewController>(nav->viewControllers().first());
        ASSERT_TRUE(screen);
        screen->setDelegate(&host);
        screen->homeViewModel = home;
        // Runs once the delegate and home model are in place but before the view loads. A hook
        // such as onViewLoaded can therefore still be set here, and edits reported during loading,
        // such as a given seed, reach the host.
        if (fill) fill(*screen);
        nav->setModalPresentationStyle(ModalPresentationStyle::PageSheet);
        nav->sheetPresentationController()->setDetents(detents);
        nav->sheetPresentationController()->setPrefersGrabberVisible(true);
        root->present(nav, false);
        // The view loads and appears in the course of event processing, so the controls are
        // touched only after this wait.
        ASSERT_TRUE(runUntil([&] { return screen->isViewLoaded() && screen->view()->isVisible(); }));
    }

    // Returns null when the page on top has another type, so callers check the result. EXPECT is
    // used throughout because the ASSERT macros work only in functions that return void.
    TTIAdvanceSettingsDescriptionViewController* openDescriptionPage()
    {
        EXPECT_TRUE(KitDriver::tap(screen->hamburgerButton)) << KitDriver::failureReason().toStdString();
        runUntil([&] { return nav->viewControllers().size() == 2; });
        auto* page = dynamic_cast<TTIAdvanceSettingsDescriptionViewController*>(nav->topViewController());
        EXPECT_TRUE(page);
        // The rows take their places on the next layout pass.
        if (page) runUntil([&] {
                const auto rows = page->settingsStackView()->arrangedSubviews();
                // The last row is the one to wait for: once its pin button can be tapped, the rows
                // above it have been laid out as well. The cast relies on the stack holding
                // nothing but description rows.
                return !rows.isEmpty() && KitDriver::isTappable(static_cast<ExpandableDescriptionComponentView*>(rows.last())->pinButton());
            });
        return page;
    }

    // Titles come in the order of the stack, so a comparison covers which rows are listed and
    // their order.
    static QStringList rowTitles(TTIAdvanceSettingsDescriptionViewController* page)
    {
        QStringList titles;
        for (QWidget* row : page->settingsStackView()->arrangedSubviews())
            titles << static_cast<ExpandableDescriptionComponentView*>(row)->titleLabel()->text();
        return titles;
    }

    // Reads the raw store by key, so a pass proves that the value was really written there. An
    // absent key, a value that is no bool and a stored false all give false; a test that must tell
    // "never written" from "off" asks for the value itself.
    static bool storedPin(const char* key)
    {
        const auto value = DefaultsStore::standard()->value(QString::fromLatin1(key));
        return value && value->toBool().value_or(false);
    }

    std::unique_ptr<KitScope> scope;
    std::shared_ptr<ControlsScreen> root;
    std::shared_ptr<TTIAdvanceNav> nav;
    std::shared_ptr<TTIAdvanceFeatureViewController> screen;
    RecordingAdvanceHost host;
};

} // namespace

TEST_F(AdvanceSettingsSheetTest, AllValuesAbsentShowTheDefaultsAndTheSheetAtBothDetents)
{
    fetch(kRatios);
    present({}, {SheetDetent::medium(), SheetDetent::large()});
    EXPECT_EQ(screen->stepsView()->steps, 20);
    // The view's own number and the slider's position are kept separately, so both are compared.
    EXPECT_FLOAT_EQ(screen->stepsView()->stepsBar()->value(), 20);
    EXPECT_FLOAT_EQ(screen->cfgView()->steps(), 9.5f);
    EXPECT_FLOAT_EQ(screen->cfgView()->stepsBar()->value(), 9.5f);
    EXPECT_EQ(screen->aspectRatioView()->selectedIndex, 0);
    EXPECT_FALSE(screen->highResView()->isOn);
    EXPECT_FALSE(screen->seedView()->checkBoxFixed()->isSelected());
    EXPECT_TRUE(screen->seedView()->seedTextField()->text().isEmpty());
    // No seed is an empty optional rather than zero, since zero could not be told from a seed
    // someone typed.
    EXPECT_FALSE(screen->seedView()->seed().has_value());
    // No model: steps and high resolution offered, the reference image not.
    EXPECT_TRUE(screen->stepsView()->isVisibleTo(screen->view()));
    // isVisibleTo asks whether a control is hidden within the sheet, not whether it is scrolled
    // into sight, so a control below the edge still counts as shown.
    EXPECT_TRUE(screen->highResView()->isVisibleTo(screen->view()));
    EXPECT_FALSE(screen->unclipView()->isVisibleTo(screen->view()));
    EXPECT_EQ(nav->additionalSafeAreaInsets().top(), 17);
    // Showing defaults is not an edit: the host must hear nothing when the sheet opens without
    // values.
    EXPECT_TRUE(host.events.isEmpty()) << host.events.join(" | ").toStdString();

    shoot(*scope, QStringLiteral("advance_settings_medium"));
    // The detent changes on the sheet already open, so the second picture shows the same controls
    // at the larger size.
    nav->sheetPresentationController()->setSelectedDetentIdentifier(SheetDetent::kLarge);
    shoot(*scope, QStringLiteral("advance_settings_large"));
}

TEST_F(AdvanceSettingsSheetTest, TheModelDecidesWhichControlsShowAndTheReferenceImageIsReachable)
{
    struct Case {
        const char* name;
        std::optional<Model> model;
        bool steps, highRes, unclip;
    };
    // In the last row high resolution is false, steps true and the reference image true, so the
    // sheet shows steps and the reference image but no high resolution. The middle row has no
    // flags at all and gives the same result as having no model.
    const Case cases[] = {
        {"no steps slider", model(true, false, false), false, true, false},
        {"flags missing", model(std::nullopt, std::nullopt, std::nullopt), true, true, false},
        {"guided generation", model(false, true, true), true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The sheet is built again for each case, because the model is handed over before the view
        // loads.
        present([&](TTIAdvanceFeatureViewController& s) { s.selectedModel = c.model; });
        EXPECT_EQ(screen->stepsView()->isVisibleTo(screen->view()), c.steps);
        EXPECT_EQ(screen->highResView()->isVisibleTo(screen->view()), c.highRes);
        EXPECT_EQ(screen->unclipView()->isVisibleTo(screen->view()), c.unclip);
        // The reference image must be switched on as well as visible; hidden, it has to be
        // disabled too.
        EXPECT_EQ(screen->unclipView()->isEnabled, c.unclip);
    }
}

TEST_F(AdvanceSettingsSheetTest, AGuidanceMoveReportsUsageFirstAndAFixedSeedTickReportsAlone)
{
    present([](TTIAdvanceFeatureViewController& s) { s.seed = 42; });
    // The seed handed in is shown and reported back as an edit.
    EXPECT_EQ(screen->seedView()->seedTextField()->text(), QStringLiteral("42"));
    // Filling in the seed goes the same way as typing it, so the usage report comes first and the
    // value second.
    EXPECT_EQ(host.events, (QStringList{"updated 1", "seed 42"}));
    // The checks below go by position, so the events of opening the sheet have to go first.
    host.events.clear();

    ASSERT_TRUE(KitDriver::dragSlider(screen->cfgView()->stepsBar(), 12)) << KitDriver::failureReason().toStdString();
    // One drag may pass through several values and report each, so only the least number is fixed:
    // one usage report and one value.
    ASSERT_GE(host.events.size(), 2);
    EXPECT_EQ(host.events[0], QStringLiteral("updated 1"));
    EXPECT_TRUE(host.events[1].startsWith(QStringLiteral("cfg "))) << host.events.join(" | ").toStdString();
    // Events come in pairs, usage at the even places. With "updated 1", "cfg 10", "updated 1",
    // "cfg 12" the loop looks at places 0 and 2. The i + 1 bound makes it look only at an entry
    // that has a partner.
    for (int i = 0; i + 1 < host.events.size(); i += 2) EXPECT_EQ(host.events[i], QStringLiteral("updated 1"));
    host.events.clear();

    ASSERT_TRUE(KitDriver::tap(screen->seedView()->checkBoxFixed())) << KitDriver::failureReason().toStdString();
    // Ticking the box sends its own event alone, without the usage report that goes ahead of a
    // slider move or a seed.
    EXPECT_EQ(host.events, (QStringList{"fixedSeed 1"}));
}

TEST_F(AdvanceSettingsSheetTest, DoneStoresThePageListAndKeepsThePinsOfUnlistedSettings)
{
    StandardDefaults& defaults = StandardDefaults::shared();
    // These pins are stored before the sheet opens. Steps, high resolution and the reference image
    // won't be listed on the page, so they show whether Done leaves such pins alone; guidance is
    // listed and can be changed there.
    defaults.setTtistepsVisible(true);
    defaults.setTtihighResVisible(true);
    defaults.setUnclipVisible(true);
    defaults.setTticfgVisible(true);
    // High resolution and steps are off for this model, and the reference image is on. The page
    // lists none of the three, so being shown on the sheet does not by itself earn a setting a
    // row.
    present([](TTIAdvanceFeatureViewController& s) { s.selectedModel = model(false, false, true); });
    TTIAdvanceSettingsDescriptionViewController* page = openDescriptionPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(rowTitles(page), (QStringList{"Negative Prompt", "Aspect Ratio", "CGF Scale", "Seed"}));
    // The aspect ratio was not stored above and still counts as pinned: that is its default. The
    // three stored pins without a row are left out of the page's list.
    EXPECT_EQ(page->pinnedSettingsTitles, (QStringList{"Aspect Ratio", "CGF Scale"}));
    shoot(*scope, QStringLiteral("advance_settings_description"));

    // Rows are looked up by name, "row " followed by the title, so the titles here must match the
    // row texts letter for letter.
    auto row = [&](const char* title) {
        return KitDriver::find<ExpandableDescriptionComponentView>(page->view(), QStringLiteral("row ") + title);
    };
    // Unpin and pin the guidance row again, pin the seed, unpin the aspect ratio.
    ASSERT_TRUE(KitDriver::tap(row("CGF Scale")->pinButton()));
    // A pin goes to the end of the list. From Aspect Ratio, CGF Scale the taps lead to Aspect
    // Ratio; then Aspect Ratio, CGF Scale; then Seed is added; and without Aspect Ratio the list
    // ends as CGF Scale, Seed.
    ASSERT_TRUE(KitDriver::tap(row("CGF Scale")->pinButton()));
    ASSERT_TRUE(KitDriver::tap(row("Seed")->pinButton()));
    ASSERT_TRUE(KitDriver::tap(row("Aspect Ratio")->pinButton()));
    EXPECT_EQ(page->pinnedSettingsTitles, (QStringList{"CGF Scale", "Seed"}));
    // From here on only what Done causes is recorded.
    host.events.clear();
    ASSERT_TRUE(KitDriver::tap(page->doneButton()));
    ASSERT_TRUE(runUntil([&] { return nav->viewControllers().size() == 1; }));
    // The screen's coming and going is reported to the same host, so that event is dropped to
    // leave the pins alone in the comparison.
    host.events.removeAll(QStringLiteral("willDisappear"));
    // Seven pins are reported in a fixed order, whatever the order of the taps. Listed settings
    // take their value from the page, which gives cfg and seed 1, negativePrompt and aspectRatio
    // 0. The unlisted unclip, highRes and steps keep their stored 1.
    EXPECT_EQ(host.events, (QStringList{"pin unclip 1", "pin negativePrompt 0", "pin aspectRatio 0", "pin highRes 1",
                                        "pin cfg 1", "pin steps 1", "pin seed 1"}));
    // The report to the host and the stored values are separate results, so the store is read as
    // well.
    EXPECT_TRUE(storedPin(UserDefaultsKeys::unclipVisible));
    EXPECT_TRUE(storedPin(UserDefaultsKeys::ttihighResVisible));
    EXPECT_TRUE(storedPin(UserDefaultsKeys::ttistepsVisible));
    EXPECT_TRUE(storedPin(UserDefaultsKeys::tticfgVisible));
    EXPECT_TRUE(storedPin(UserDefaultsKeys::ttiseedVisible));
    EXPECT_FALSE(storedPin(UserDefaultsKeys::ttiaspectRatioVisible));
    EXPECT_FALSE(storedPin(UserDefaultsKeys::ttinegativePromptVisible));
}

TEST_F(AdvanceSettingsSheetTest, OnFirstUseOnlyTheAspectRatioIsPinnedAndLeavingByBackStoresNothing)
{
    present();
    TTIAdvanceSettingsDescriptionViewController* page = openDescriptionPage();
    ASSERT_TRUE(page);
    // No model: neither high resolution nor steps is listed on the page.
    EXPECT_EQ(rowTitles(page), (QStringList{"Negative Prompt", "Aspect Ratio", "CGF Scale", "Seed"}));
    // Nothing has been stored yet, so this single pin comes from the default.
    EXPECT_EQ(page->pinnedSettingsTitles, (QStringList{"Aspect Ratio"}));
    ASSERT_TRUE(KitDriver::tap(KitDriver::find<ExpandableDescriptionComponentView>(page->view(), "row Seed")->pinButton()))
        << KitDriver::failureReason().toStdString();
    // Leaves the page without Done. The seed's new pin exists only in the page's own list, so it
    // must vanish along with it.
    nav->popViewController(false);
    // Pushing the page hides the sheet's own screen, which the host hears as such; nothing else.
    host.events.removeAll(QStringLiteral("willDisappear"));
    EXPECT_TRUE(host.events.isEmpty()) << host.events.join(" | ").toStdString();
    // Asks whether the key exists at all. A stored false would also be wrong here, and storedPin()
    // could not tell the difference.
    EXPECT_FALSE(DefaultsStore::standard()->value(QString::fromLatin1(UserDefaultsKeys::ttiseedVisible)).has_value());

    page = openDescriptionPage();
    ASSERT_TRUE(KitDriver::tap(page->doneButton()));
    host.events.removeAll(QStringLiteral("willDisappear"));
    // The page opened again starts from the stored state, so the seed is back to 0 although it was
    // pinned on the first page. Done then reports the untouched defaults, with the aspect ratio as
    // the one pin. There is no wait for the page to close, so the pins must have been reported by
    // the time the tap returns.
    EXPECT_EQ(host.events, (QStringList{"pin unclip 0", "pin negativePrompt 0", "pin aspectRatio 1", "pin highRes 0",
                                        "pin cfg 0", "pin steps 0", "pin seed 0"}));
}

TEST_F(AdvanceSettingsSheetTest, AnEmptyPinListUnpinsAllSevenInOrder)
{
    // One pin is on beforehand, so the last check sees a real change from true to false and not
    // just a default.
    StandardDefaults::shared().setTtiseedVisible(true);
    present();
    // Called directly, without the page. An empty list is a valid answer that means nothing is
    // pinned, and it must not be taken for "no change".
    screen->applyPinnedSettings({});
    EXPECT_EQ(host.events, (QStringList{"pin unclip 0", "pin negativePrompt 0", "pin aspectRatio 0", "pin highRes 0",
                                        "pin cfg 0", "pin steps 0", "pin seed 0"}));
    EXPECT_FALSE(StandardDefaults::shared().ttiseedVisible());
}

TEST_F(AdvanceSettingsSheetTest, TheReducedFormKeepsGuidanceWithCancelAndDone)
{
    present([](TTIAdvanceFeatureViewController& s) {
        // These calls work on the sheet's controls, which exist only once the view has loaded, so
        // they wait in the hook. The captured reference stays valid because the fixture holds the
        // screen.
        s.onViewLoaded = [&s] {
            s.configureForImageEditing();
            s.addCancelAndDoneButtons();
            s.setCFGRange(3, 15);
        };
    });
    QWidget* view = screen->view();
    EXPECT_FALSE(screen->highResView()->isVisibleTo(view));
    EXPECT_FALSE(screen->aspectRatioView()->isVisibleTo(view));
    EXPECT_FALSE(screen->stepsView()->isVisibleTo(view));
    EXPECT_FALSE(screen->seedView()->isVisibleTo(view));
    EXPECT_TRUE(screen->cfgView()->isVisibleTo(view));
    // The slider itself has to take over the range of 3 to 15, not merely the view around it.
    EXPECT_FLOAT_EQ(screen->cfgView()->stepsBar()->minimumValue(), 3);
    EXPECT_FLOAT_EQ(screen->cfgView()->stepsBar()->maximumValue(), 15);
    ASSERT_EQ(screen->navigationItem()->leftBarButtonItems().size(), 1);
    // The bar items wrap the screen's own buttons, so tapping doneButton() below is the same as
    // tapping the bar.
    EXPECT_EQ(screen->navigationItem()->leftBarButtonItems().first()->customView(), (QWidget*)screen->cancelButton());
    ASSERT_EQ(screen->navigationItem()->rightBarButtonItems().size(), 1);
    EXPECT_EQ(screen->navigationItem()->rightBarButtonItems().first()->customView(), screen->doneButton());
    shoot(*scope, QStringLiteral("advance_settings_reduced"));

    ASSERT_TRUE(KitDriver::tap(screen->doneButton()));
    // Here Done closes the whole sheet, so the wait is for the presenting screen to have nothing
    // presented any more.
    ASSERT_TRUE(runUntil([&] { return !root->presentedViewController(); }));
    EXPECT_EQ(host.events.last(), QStringLiteral("willDisappear"));
}

// The fill and outpaint screens' form of the sheet, with both rows' tips due.
TEST_F(AdvanceSettingsSheetTest, TheImageEditorsFormShowsNoInfoButtonsABareListIconAndNoValueBubble)
{
    fetch(R"({"enable_textual_onboarding": true, "textual_onboarding_features": [
              {"feature_id": "CFGScale", "enable_onboarding": true}, {"feature_id": "NegativePrompt", "enable_onboarding": true}]})");
    // The full sheet offers both tips, so what the reduced form hides is there to hide.
    present();
    EXPECT_TRUE(screen->cfgView()->header()->infoButton()->isVisibleTo(screen->view()));
    EXPECT_TRUE(screen->negativePromptView()->infoButton()->isVisibleTo(screen->view()));
    root->dismiss(false);
    // The same screen presents the next sheet, so the first has to be gone completely; otherwise
    // the wait further down could find the old one.
    ASSERT_TRUE(runUntil([&] { return !root->presentedViewController(); }));

    GenerativeFillAdvanceSettings fill;
    fill.homeViewModel = home;
    ASSERT_TRUE(fill.present(*root, QStringLiteral("blur"), 11));
    ASSERT_TRUE(runUntil([&] { return root->presentedViewController() != nullptr; }));
    auto* sheet = dynamic_cast<NavigationController*>(root->presentedViewController());
    ASSERT_TRUE(sheet);
    // value(0) gives a null pointer for an empty list, so a sheet without screens fails at the
    // assertion below and does not crash here.
    auto* settings = dynamic_cast<TTIAdvanceFeatureViewController*>(sheet->viewControllers().value(0).get());
    ASSERT_TRUE(settings);
    ASSERT_TRUE(runUntil([&] { return settings->view()->isVisible(); }));
    // Layout has to be finished before the thumb's position is read.
    QCoreApplication::processEvents();
    QWidget* view = settings->view();
    NegativePromptView* negative = settings->negativePromptView();
    EXPECT_FALSE(negative->infoButton()->isVisibleTo(view));
    EXPECT_FALSE(settings->cfgView()->header()->infoButton()->isVisibleTo(view));
    EXPECT_TRUE(negative->myListBtn()->title().isEmpty()) << "no \"My List\" caption";
    EXPECT_FALSE(negative->myListBtn()->image().isNull()) << "the menu icon";
    const Color quiet = UIColor::orNeutral(UIColor::surfaceContainerHighest());
    SliderWithLabel* slider = settings->cfgView()->stepsBar();
    // Thumb and track share one muted colour in this form, so both are compared with the same
    // value.
    EXPECT_EQ(slider->thumbTintColor(), quiet);
    EXPECT_EQ(slider->minimumTrackTintColor(), quiet);
    EXPECT_TRUE(settings->cfgView()->maxStepsLabel()->isVisibleTo(view));
    // A drag shows its value beside the slider only.
    const QPoint thumb = slider->thumbRect().center().toPoint();
    // The button stays down while the bubble is checked, since a bubble would belong to the drag.
    // The release afterwards ends the drag, so it can't affect the steps that follow.
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, thumb);
    EXPECT_FALSE(slider->isShowingBubble());
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, thumb);
    // Tips stay away however the rows are shown again.
    negative->hide();
    negative->show();
    // Repeats the set-up that would normally bring the button back. Both tips are still due, so
    // only a lasting setting of this form can keep them away.
    settings->cfgView()->header()->setupInfoButton();
    EXPECT_FALSE(negative->infoButton()->isVisibleTo(view));
    EXPECT_FALSE(settings->cfgView()->header()->infoButton()->isVisibleTo(view));
    shoot(*scope, QStringLiteral("advance_settings_image_editing"));
}

TEST_F(AdvanceSettingsSheetTest, TheMenuIgnoresTapsWhileATipIsShown)
{
    present();
    screen->componentOnboardingDidChange(true);
    // tap() returns false when the button can't be reached, so the refusal is the expected result.
    // The second half shows that the block is lifted again and the menu still opens its page.
    EXPECT_FALSE(KitDriver::tap(screen->hamburgerButton));
    screen->componentOnboardingDidChange(false);
    EXPECT_TRUE(KitDriver::tap(screen->hamburgerButton));
    EXPECT_TRUE(runUntil([&] { return nav->viewControllers().size() == 2; }));
}

TEST_F(AdvanceSettingsSheetTest, TheKeysComeBackToTheMenuWhenThePinsPageCloses)
{
    present();
    // Keyboard focus needs an active window; without it focusWidget() could not be the menu
    // button.
    scope->activate();
    // A QPointer becomes null if the button is destroyed, so the comparisons further down can't
    // meet a dangling pointer.
    QPointer<Button> menu = screen->hamburgerButton.data();
    ASSERT_TRUE(menu);
    menu->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), menu.data());
    // Opened by its keys, closed by the page's Done and by Escape alike.
    for (const bool byDone : {true, false}) {
        KitDriver::pressKey(&scope->window(), Qt::Key_Return);
        // The number of screens alone is not enough, as a transition may still be under way when
        // it changes. The next key or tap waits until the page has settled.
        ASSERT_TRUE(runUntil([&] { return nav->viewControllers().size() == 2 && !nav->isTransitioning(); }));
        auto* page = dynamic_cast<TTIAdvanceSettingsDescriptionViewController*>(nav->topViewController());
        ASSERT_TRUE(page);
        if (byDone) ASSERT_TRUE(KitDriver::tap(page->doneButton()));
        else KitDriver::pressKey(&scope->window(), Qt::Key_Escape);
        ASSERT_TRUE(runUntil([&] { return nav->viewControllers().size() == 1 && !nav->isTransitioning(); }));
        // The focus may return a little after the transition ends, so it is polled for and not
        // read once. On failure the message names the way of closing and the widget that has the
        // focus.
        EXPECT_TRUE(runUntil([&] { return QApplication::focusWidget() == menu.data(); }))
            << (byDone ? "Done: " : "Escape: ") << "the keys are on " << KitDriver::nameOf(QApplication::focusWidget()).toStdString();
    }
}

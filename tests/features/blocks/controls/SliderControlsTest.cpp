/*
 * Checks the guidance and steps sliders, then the onboarding tips that their headers and those of
 * the seed and picture controls offer. Slider tests set an assigned value, which stays silent,
 * against a user's move or drag, which reaches the delegate, and follow the label, the limits and
 * the updated flag. Tip tests load a remote configuration with fetch first, because an offer
 * depends on the overall switch, the feature's own entry, a delegate that allows tips and whether
 * that tip has been used up. Closing a tip is reported after a delay, so those tests advance the
 * scope's clock before they look at the recorded list.
 */
#include "features/blocks/controls/CFGDelegate.h"
#include "features/blocks/controls/CFGScaleView.h"
#include "features/blocks/controls/SeedDelegate.h"
#include "features/blocks/controls/SeedView.h"
#include "features/blocks/controls/UnclipView.h"
#include "features/blocks/controls/UnclipViewDelegate.h"
#include "features/blocks/controls/SettingHeaderView.h"
#include "features/blocks/controls/StepsDelegate.h"
#include "features/blocks/controls/StepsView.h"
#include "data/config/TextualOnboardingStore.h"
#include "data/config/UserDefaultsKeys.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/Label.h"
#include "tests/features/blocks/controls/ControlsFixture.h"
#include "tests/support/ScreenChecks.h"
#include "ui/controls/FeatureNotAvailableLabelView.h"
#include "ui/controls/SliderWithLabel.h"
#include "ui/style/ViewAlpha.h"
#include "ui/tips/HighlightTextualOverlay.h"
#include "ui/tips/LabelHeading.h"

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Serves both sliders with the same lists, so an entry does not tell which control sent it; a test
// that uses both has to know the order of its own steps.
struct RecordingSliderHost : QObject, CFGDelegate, StepsDelegate {
    bool allowsComponentOnboarding() override { return true; }
    void componentOnboardingDidChange(bool isActive) override { tips << isActive; }
    void cfgPinDidChange(bool pinned) override { pins << pinned; }
    void cfgValueDidChange(float value) override { values << value; }
    void stepsPinDidChange(bool pinned) override { pins << pinned; }
    void stepsValueDidChange(float value) override { values << value; }
    QList<bool> tips;
    QList<bool> pins;
    QList<float> values;
};

// Varies only the overall switch and leaves both features enabled, so a missing tip with false can
// come only from that switch. The QByteArray around the condition is needed because two plain
// character pointers cannot be joined with +.
QByteArray remote(bool textualOnboarding)
{
    return R"({"enable_textual_onboarding": )" + QByteArray(textualOnboarding ? "true" : "false") +
           R"(, "textual_onboarding_features": [{"feature_id": "CFGScale", "enable_onboarding": true},
                                                 {"feature_id": "Steps", "enable_onboarding": true}]})";
}

// A user move of the slider to an exact value.
void move(SliderWithLabel* slider, float value)
{
    // Assigning a value does not notify anyone, so the signal is emitted by hand. It carries the
    // value read back from the slider, which is the one left after clamping to the range.
    slider->setValue(value);
    emit slider->valueChanged(slider->value());
}

class SliderControlsTest : public ControlsFixture {};

} // namespace

TEST_F(SliderControlsTest, GuidanceValueLabelAndIsUpdatedAgainstTheDefault)
{
    CFGScaleView cfg;
    cfg.setHomeViewModel(home);
    RecordingSliderHost host;
    cfg.setDelegate(&host);
    EXPECT_EQ(cfg.stepsBar()->minimumValue(), 3.0f);
    EXPECT_EQ(cfg.stepsBar()->maximumValue(), 15.0f);

    // The label cuts the fraction, so 9.5 shows as "9", while isUpdated compares the full value
    // with the default. The move to 9.0 below leaves the label the same and still counts as
    // updated.
    cfg.setSteps(9.5f);
    EXPECT_EQ(cfg.maxStepsLabel()->text(), "9");
    EXPECT_FALSE(cfg.isUpdated()) << "equal to defaultCFG 9.5";
    EXPECT_TRUE(host.values.isEmpty()) << "an assignment is not reported";

    move(cfg.stepsBar(), 9.0f);
    EXPECT_EQ(cfg.maxStepsLabel()->text(), "9");
    EXPECT_TRUE(cfg.isUpdated());
    EXPECT_EQ(host.values, QList<float>{9.0f});
    // A move travels to the host through the delegate, while steps() still returns the value last
    // assigned with setSteps.
    EXPECT_EQ(cfg.steps(), 9.5f) << "the slider leaves the host's value alone";

    cfg.setSteps(40);
    EXPECT_EQ(cfg.stepsBar()->value(), 15.0f) << "clamped to the range";
    EXPECT_TRUE(cfg.isUpdated());
    // The range has to be widened before the assignment; under the first range 20 would be cut to
    // 15, just as 40 was.
    cfg.setCFGRange(1, 30);
    cfg.setSteps(20);
    EXPECT_EQ(cfg.stepsBar()->value(), 20.0f);
}

TEST_F(SliderControlsTest, StepsCountWholeAndFollowTheModel)
{
    StepsView steps;
    steps.setHomeViewModel(home);
    RecordingSliderHost host;
    steps.setDelegate(&host);
    EXPECT_EQ(steps.stepsBar()->minimumValue(), 10.0f);
    EXPECT_EQ(steps.stepsBar()->maximumValue(), 50.0f);
    EXPECT_EQ(steps.stepsBar()->value(), 20.0f);

    // The comparison with the default cuts the fraction: 20.7 becomes 20 and equals it, while 21.0
    // does not. Rounding to the nearest number would give 21 and wrongly mark the control as
    // updated.
    move(steps.stepsBar(), 20.7f);
    EXPECT_FALSE(steps.isUpdated()) << "20.7 counts as 20";
    move(steps.stepsBar(), 21.0f);
    EXPECT_TRUE(steps.isUpdated());
    EXPECT_EQ(host.values, (QList<float>{20.7f, 21.0f})) << "the host gets the unrounded value";
    steps.assignSteps(20);
    EXPECT_FALSE(steps.isUpdated());

    // The flag and updateEnabledState go together, here and when the control is enabled again. The
    // checks cover all three effects: no touches, half opacity and the visible notice.
    steps.setEnabledFlag(false);
    steps.updateEnabledState();
    EXPECT_FALSE(KitDriver::isTappable(steps.stepsBar()));
    EXPECT_DOUBLE_EQ(ViewAlpha::alpha(steps.stepsBar()), 0.5);
    EXPECT_FALSE(steps.featureNotAvailableView()->isHidden());
    steps.setEnabledFlag(true);
    steps.updateEnabledState();
    EXPECT_DOUBLE_EQ(ViewAlpha::alpha(steps.stepsBar()), 1.0);
    EXPECT_TRUE(steps.featureNotAvailableView()->isHidden());
}

TEST_F(SliderControlsTest, ADraggedSliderAndThePinReachTheHost)
{
    KitScope scope;
    RecordingSliderHost host;
    CFGScaleView* cfg = nullptr;
    scope.show(std::make_shared<ControlsScreen>([&](QWidget* view, QVBoxLayout* column) {
        cfg = new CFGScaleView(view);
        cfg->setHomeViewModel(home);
        cfg->setDelegate(&host);
        column->addWidget(cfg);
    }));
    // The drag turns a value into a position on the bar, so it has to wait until layout has given
    // the slider a real width.
    ASSERT_TRUE(runUntil([&] { return cfg->stepsBar()->width() > 100; }));
    ASSERT_TRUE(KitDriver::dragSlider(cfg->stepsBar(), 12.0f));
    ASSERT_FALSE(host.values.isEmpty());
    // A drag ends on a whole pixel, so the exact value cannot be expected. The range spans 12
    // units, and over 100 pixels one pixel is already worth 0.12.
    EXPECT_NEAR(host.values.last(), 12.0f, 0.2f);
    // Compared with the text for the reported value and not with "12", because a drag that stops
    // at 11.9 would show "11".
    EXPECT_EQ(cfg->maxStepsLabel()->text(), SliderWithLabel::thumbText(host.values.last()));

    Button* pin = cfg->header()->pinBtn();
    ASSERT_TRUE(KitDriver::tap(pin));
    EXPECT_TRUE(cfg->isPinned());
    ASSERT_TRUE(KitDriver::tap(pin));
    EXPECT_EQ(host.pins, (QList<bool>{true, false}));
    EXPECT_TRUE(pin->image() == ImageAssets::named("PinIconIdle"));
}

TEST_F(SliderControlsTest, TheTipIsOfferedOnceAndNeverWithTheSwitchOff)
{
    // Loaded before the controls are made, so their first look at the configuration finds the
    // switch off although both entries are enabled.
    fetch(remote(false));
    KitScope scope;
    RecordingSliderHost host;
    CFGScaleView* cfg = nullptr;
    StepsView* steps = nullptr;
    scope.show(std::make_shared<ControlsScreen>([&](QWidget* view, QVBoxLayout* column) {
        cfg = new CFGScaleView(view);
        steps = new StepsView(view);
        // The casts give both pointers the common base type; a braced list of two different
        // pointer types would not compile in a range loop.
        for (SettingSliderView* control : {static_cast<SettingSliderView*>(cfg), static_cast<SettingSliderView*>(steps)}) {
            control->setHomeViewModel(home);
            control->setShowingFromTTIBaseViewModel(false);
            column->addWidget(control);
        }
        cfg->setDelegate(&host);
        steps->setDelegate(&host);
    }));
    EXPECT_FALSE(cfg->header()->infoButton()->isVisible()) << "remote switch off";

    fetch(remote(true));
    // The controls already exist when the second configuration arrives, so each is told to work
    // out its info button again.
    cfg->setupInfoButton();
    steps->setupInfoButton();
    ASSERT_TRUE(cfg->header()->infoButton()->isVisible());
    ASSERT_TRUE(steps->header()->infoButton()->isVisible());
    shoot(scope, "tti_sliders_tip_offered");

    ASSERT_TRUE(KitDriver::tap(cfg->header()->infoButton()));
    // The overlay is looked up in the window, not below the control. It shows the setting's name
    // itself, and the header's hideTextColor stays true until the tip has closed.
    auto* tip = scope.window().findChild<HighlightTextualOverlay*>();
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->options().infoTextLabel, QString("CFG Scale"));
    EXPECT_TRUE(cfg->header()->hideTextColor());
    EXPECT_EQ(host.tips, QList<bool>{true});
    auto* content = dynamic_cast<LabelHeading*>(tip->overlayContent());
    ASSERT_TRUE(content);
    ASSERT_TRUE(runUntil([&] { return content->headingLabel()->text() == "What is CFG scale?"; }));
    // The result is not checked: this only gives the content time to reach its full height before
    // the picture is taken, and running out of time does not fail the test.
    runUntil([&] { return content->height() >= content->sizeHint().height(); }, 1000);
    shoot(scope, "tti_cfg_tip_showing");
    EXPECT_EQ(tip->infoLabel()->visibleText(), "CFG Scale") << "the whole name beside the icon, never cut";
    EXPECT_GE(tip->infoLabel()->x(), 16);

    ASSERT_TRUE(KitDriver::tapAt(&scope.window(), QPointF(20, 780)));
    // The report that the tip has closed comes after kReportDelay. Advancing the clock brings it
    // on without a real pause, and the wait then lets it arrive.
    scope.advance(HighlightTextualOverlay::kReportDelay);
    ASSERT_TRUE(runUntil([&] { return host.tips.size() == 2; }));
    EXPECT_EQ(host.tips, (QList<bool>{true, false}));
    EXPECT_FALSE(cfg->header()->infoButton()->isVisible());
    EXPECT_FALSE(cfg->header()->hideTextColor());

    // Spent for good: a control made later does not offer it; the steps tip is still due.
    CFGScaleView later;
    later.setHomeViewModel(home);
    later.setDelegate(&host);
    EXPECT_FALSE(later.header()->isTextualOnboardingEnabled());
    EXPECT_TRUE(steps->header()->isTextualOnboardingEnabled());

    // The info button pressed again under its own tip: that press answers the tip, and no second
    // tip comes.
    ASSERT_TRUE(KitDriver::tap(steps->header()->infoButton()));
    // The first press opens the steps tip and the second closes it. With the two CFG entries that
    // makes true, false, true, false; a tip that opened again would add a fifth entry.
    ASSERT_TRUE(KitDriver::tap(steps->header()->infoButton())) << KitDriver::failureReason().toStdString();
    scope.advance(HighlightTextualOverlay::kReportDelay);
    ASSERT_TRUE(runUntil([&] { return host.tips.size() >= 4; }));
    EXPECT_EQ(host.tips, (QList<bool>{true, false, true, false}));
    EXPECT_FALSE(steps->header()->infoButton()->isVisible());
    EXPECT_FALSE(steps->header()->hideTextColor());
    // Queued work runs before the count, so a second tip that opens late would still be found. The
    // count takes visible overlays only, since a closed one may still be a child of the window.
    runPending();
    int shown = 0;
    for (auto* overlay : scope.window().findChildren<HighlightTextualOverlay*>()) shown += overlay->isVisible() ? 1 : 0;
    EXPECT_EQ(shown, 0) << "no tip left on show";

    // A host that does not allow tips, or none at all, gets none.
    later.setDelegate(nullptr);
    steps->setDelegate(nullptr);
    EXPECT_FALSE(steps->header()->isTextualOnboardingEnabled());
}

namespace {
// Lets the seed and picture controls offer tips and ignores every other report, so only the
// configuration decides the result.
struct TipHost : QObject, SeedDelegate, UnclipViewDelegate {
    bool allowsComponentOnboarding() override { return true; }
    void seedDidChange(std::optional<quint64>) override {}
    void seedPinDidChange(bool) override {}
    void fixedSeedDidChange(bool) override {}
    void unclipImageDidChange(const Image&) override {}
    void unclipPinDidChange(bool) override {}
};
} // namespace

// Each control asks after its own stored entry.
TEST_F(SliderControlsTest, EachControlOffersTheTipOfItsOwnFeature)
{
    // The overall switch is on, which leaves the entries to make the difference: Seed and AddImage
    // are enabled, CFGScale is present but disabled, and Steps has no entry. The picture control
    // goes by the AddImage id.
    fetch(R"({"enable_textual_onboarding": true, "textual_onboarding_features": [
              {"feature_id": "Seed", "enable_onboarding": true}, {"feature_id": "AddImage", "enable_onboarding": true},
              {"feature_id": "CFGScale", "enable_onboarding": false}]})");
    RecordingSliderHost sliderHost;
    TipHost host;
    CFGScaleView cfg;
    StepsView steps;
    SeedView seed;
    UnclipView unclip;
    cfg.setHomeViewModel(home);
    steps.setHomeViewModel(home);
    seed.setHomeViewModel(home);
    unclip.setHomeViewModel(home);
    // All four controls get a host that allows tips, so the two refusals below come from the
    // entries and not from a missing delegate.
    cfg.setDelegate(&sliderHost);
    steps.setDelegate(&sliderHost);
    seed.setDelegate(&host);
    unclip.setDelegate(&host);
    EXPECT_FALSE(cfg.header()->isTextualOnboardingEnabled());
    EXPECT_FALSE(steps.header()->isTextualOnboardingEnabled()) << "no entry";
    EXPECT_TRUE(seed.header()->isTextualOnboardingEnabled());
    EXPECT_TRUE(unclip.header()->isTextualOnboardingEnabled());
}

TEST_F(SliderControlsTest, Screenshots)
{
    KitScope scope;
    RecordingSliderHost host;
    scope.show(std::make_shared<ControlsScreen>([&](QWidget* view, QVBoxLayout* column) {
        auto* cfg = new CFGScaleView(view);
        cfg->setHomeViewModel(home);
        cfg->setDelegate(&host);
        cfg->setSteps(12);
        cfg->header()->setPinned(true);
        auto* steps = new StepsView(view);
        steps->setHomeViewModel(home);
        steps->assignSteps(30);
        // A second steps control shows the disabled look beside the enabled one, with its pin
        // hidden.
        auto* disabled = new StepsView(view);
        disabled->setHomeViewModel(home);
        disabled->setEnabledFlag(false);
        disabled->updateEnabledState();
        disabled->setPinHidden(true);
        column->addWidget(cfg);
        column->addWidget(steps);
        column->addWidget(disabled);
    }));
    EXPECT_TRUE(ScreenChecks::drew(KitDriver::screenshot(&scope.window())));
    EXPECT_TRUE(ScreenChecks::showsText(&scope.window(), QStringLiteral("CFG Scale")));
    EXPECT_TRUE(ScreenChecks::showsText(&scope.window(), QStringLiteral("Steps")));
    // An empty list is required for the whole window, so the disabled control and its notice are
    // covered as well as the two names above.
    EXPECT_EQ(ScreenChecks::cutTexts(&scope.window()), QStringList());
    shoot(scope, "tti_sliders");
}

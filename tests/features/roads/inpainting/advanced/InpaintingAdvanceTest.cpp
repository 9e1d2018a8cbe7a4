// The inpainting advanced-settings sheet: three settings and three pins (no image strength), the
// pins written in case order on "Done", the fixed-seed box alone not counted as a change, and
// the form opening the sheet by its identifier and sending the changed values on its next run.
#include "app/di/Resolver.h"
#include "data/config/StandardDefaults.h"
#include "features/roads/inpainting/advanced/IPAdvanceDelegate.h"
#include "features/roads/inpainting/advanced/IPAdvanceFeatureViewController.h"
#include "features/roads/inpainting/advanced/IPAdvanceSettingsDescriptionViewController.h"
#include "features/roads/inpainting/advanced/InpaintingAdvanceScreens.h"
#include "features/roads/inpainting/input/IPSingleViewController.h"
#include "features/roads/inpainting/input/InpaintingBaseViewController.h"
#include "features/roads/inpainting/input/InpaintingInputScreens.h"
#include "features/roads/inpainting/result/IPResultScreens.h"
#include "features/roads/inpainting/result/IPResultViewController.h"
#include "features/blocks/prompt/history/NegativePromptView.h"
#include "features/blocks/prompt/PromptCustomTextView.h"
#include "features/blocks/prompt/PromptTextView.h"
#include "features/blocks/results/PreviewScreens.h"
#include "features/blocks/results/ResultCollectionsScreens.h"
#include "features/blocks/results/SaveScreens.h"
#include "features/blocks/controls/CFGScaleView.h"
#include "features/blocks/controls/SeedView.h"
#include "platform/di/SharedContainer.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/views/StackView.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controllers/Window.h"
#include "tests/data/api_clients/GenerationFixture.h"
#include "tests/features/blocks/results/SavingFixture.h"
#include "tests/platform/sdk/SdkTestScope.h"
#include "tests/support/EventLoop.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "tests/support/Screenshots.h"
#include "ui/controls/ChooseSettingView.h"
#include "ui/controls/ExpandableDescriptionComponentView.h"
#include "ui/controls/GenerateButtonView.h"
#include "ui/controls/SliderWithLabel.h"
#include "ui/photolab/ImageDataset.h"

#include <QCoreApplication>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Picks the inpainting uploads out of what the server has recorded.
const QString kInpaint = QStringLiteral("/v1/ornivel/ios/edits/inpaint");

// Writes each callback as "name:value" into one list, so a single comparison covers the values,
// the order and any unexpected call. Flags appear as 0 or 1, and a missing seed is noted as 0.
class RecordingHost : public IPAdvanceDelegate {
public:
    void negativePromptPinChanged(bool p) override { calls << QStringLiteral("negativePromptPin:%1").arg(p); }
    void cfgPinChanged(bool p) override { calls << QStringLiteral("cfgPin:%1").arg(p); }
    void seedPinChanged(bool p) override { calls << QStringLiteral("seedPin:%1").arg(p); }
    void negativePromptChanged(const QString& t) override { calls << "negativePrompt:" + t; }
    void seedChanged(std::optional<quint64> s) override { calls << QStringLiteral("seed:%1").arg(s.value_or(0)); }
    void cfgChanged(float v) override { calls << QStringLiteral("cfg:%1").arg(v); }
    void advanceSettingsUsed(bool u) override { calls << QStringLiteral("used:%1").arg(u); }
    void seedFixedChanged(bool f) override { calls << QStringLiteral("fixed:%1").arg(f); }
    QStringList calls;
};

class InpaintingAdvanceTest : public GenerationServiceTest {
protected:
    void SetUp() override
    {
        GenerationServiceTest::SetUp();
        // The container has to be installed before anything is registered in it. The network
        // manager comes last and replaces the container's own with the fixture's, so the form's
        // requests end at the test server.
        SharedContainer::install(&Resolver::makeContainer);
        registerResultCollectionsScreens();
        registerSaveScreens();
        registerPreviewScreens();
        registerIPResultScreens();
        registerInpaintingInputScreens();
        registerInpaintingAdvanceScreens();
        SharedContainer::get().registerFactory<NetworkManagerProtocol>([m = manager](Container&) { return m; }, Scope::container);
    }

    // Filters by path, so that requests of other kinds do not disturb the count of runs.
    QList<standin::Record> inpaintRecords() const
    {
        QList<standin::Record> found;
        for (const auto& record : server.records())
            if (record.path == kInpaint) found << record;
        return found;
    }

    // Keeps one picture per style, with "_light" or "_dark" added to the name.
    void shoot(const QString& name, const QString& heading = {})
    {
        for (UserInterfaceStyle style : {UserInterfaceStyle::Light, UserInterfaceStyle::Dark}) {
            scope.window().setOverrideUserInterfaceStyle(style);
            // The style change is worked off first; otherwise the picture could still show the
            // previous colours.
            QCoreApplication::processEvents();
            EXPECT_TRUE(Screenshots::keep(&scope.window(), name + (style == UserInterfaceStyle::Light ? "_light" : "_dark"), heading));
        }
        // Back to light, so the steps after a screenshot run under the same style as those before
        // it.
        scope.window().setOverrideUserInterfaceStyle(UserInterfaceStyle::Light);
    }

    // Members are built in this order and destroyed in reverse, so the windows go before the SDK
    // scope and the saving environment they may use.
    SavingEnvironment environment;
    SdkTestScope sdk;
    KitScope scope;
};

TEST_F(InpaintingAdvanceTest, TheSheetOffersThreeSettingsAndDoneWritesTheirPinsInCaseOrder)
{
    RecordingHost host;
    auto sheet = std::make_shared<IPAdvanceFeatureViewController>();
    // No negative prompt, seed or guidance is given and the seed is not fixed. The sheet falls
    // back to 9.5 for the guidance and must not report that fallback as a change.
    sheet->configureAdvanceSheet(&host, std::nullopt, std::nullopt, std::nullopt, false);
    auto navigation = std::make_shared<NavigationController>(sheet);
    scope.show(navigation);
    EXPECT_EQ(sheet->cfgView()->steps(), 9.5f) << "no guidance given";
    EXPECT_TRUE(sheet->negativePromptView()->isVisible());
    // The lookup goes by object name through the whole sheet, so it would find the view at any
    // depth.
    EXPECT_EQ(sheet->view()->findChild<QWidget*>(QStringLiteral("imageStrengthView")), nullptr) << "no image strength here";
    EXPECT_TRUE(host.calls.isEmpty()) << "empty values report nothing";

    // Only the fixed-seed box: no settings-used report.
    ASSERT_TRUE(KitDriver::tap(sheet->seedView()->checkBoxFixed())) << KitDriver::failureReason().toStdString();
    // The list is compared as a whole, so a "used" report next to the "fixed" one would fail here.
    EXPECT_EQ(host.calls, QStringList{"fixed:1"});

    struct Case {
        QList<InpaintingAdvanceSettings> pinned;
        QStringList calls;
        bool negativePrompt, cfg, seed;
    };
    // Each row expects three calls whatever is pinned: a setting that is not pinned is reported
    // with 0 and not left out. The second row pins the seed alone and gives 0, 0, 1.
    for (const Case& c : {Case{{}, {"negativePromptPin:0", "cfgPin:0", "seedPin:0"}, false, false, false},
                          Case{{InpaintingAdvanceSettings::seed}, {"negativePromptPin:0", "cfgPin:0", "seedPin:1"}, false, false, true}}) {
        // Neither row pins the guidance, so the stored value must turn from true to false. Without
        // this line the check below could pass on a default that was never written.
        StandardDefaults::shared().setIpcfgVisible(true); // overwritten by every Done
        host.calls.clear();
        // Reports to the host and stores the pins in the defaults. The last row leaves only the
        // seed pinned there, which is the state the "Settings" page opens with.
        sheet->updatePinnedSettings(c.pinned);
        EXPECT_EQ(host.calls, c.calls);
        const StandardDefaults& defaults = StandardDefaults::shared();
        EXPECT_EQ(defaults.ipnegativePromptVisible(), c.negativePrompt);
        EXPECT_EQ(defaults.ipcfgVisible(), c.cfg);
        EXPECT_EQ(defaults.ipseedVisible(), c.seed);
    }

    // The "Settings" page: three rows, the stored seed pin marked, the toggled ones handed on by "Done".
    sheet->didTapTrailingMenuButton();
    IPAdvanceSettingsDescriptionViewController* help = nullptr;
    // The page is pushed onto the sheet's own navigation controller, so the test waits until it is
    // on top and keeps the pointer found on the way.
    ASSERT_TRUE(runUntil([&] {
        help = dynamic_cast<IPAdvanceSettingsDescriptionViewController*>(navigation->topViewController());
        return help != nullptr;
    }));
    QStringList rows;
    for (auto* row : help->settingsStackView()->findChildren<ExpandableDescriptionComponentView*>()) rows << row->objectName();
    // The names are compared in order, so the rows must stand in the same order as the pin
    // reports.
    EXPECT_EQ(rows, (QStringList{"row Negative Prompt", "row CGF Scale", "row Seed"}));
    EXPECT_EQ(help->pinnedSettingsTitles, QStringList{"Seed"});
    shoot("inpainting_advanced_settings_help", "Settings");
    // A setting is known to the page by its title, so the text must match the row's spelling, "CGF
    // Scale", exactly.
    help->pinStateDidChange(QStringLiteral("CGF Scale"), true);
    // Emptied here so that the next comparison sees nothing but what "Done" reports.
    host.calls.clear();
    ASSERT_TRUE(KitDriver::tap(help->doneButton())) << KitDriver::failureReason().toStdString();
    // The newly switched guidance pin is joined with the seed pin that was already stored: 0, 1,
    // 1.
    EXPECT_EQ(host.calls, (QStringList{"negativePromptPin:0", "cfgPin:1", "seedPin:1"}));
    EXPECT_TRUE(runUntil([&] { return navigation->topViewController() == sheet.get(); }));
}

TEST_F(InpaintingAdvanceTest, TheFormOpensTheSheetByItsIdentifierAndItsNextRunCarriesTheChangedValues)
{
    auto navigation = std::make_shared<NavigationController>(std::make_shared<ViewController>());
    scope.show(navigation);
    auto start = Storyboard(InpaintingBaseViewController::kStoryboard)
                     .instantiate<InpaintingBaseViewController>(InpaintingBaseViewController::kIdentifier);
    ASSERT_TRUE(start);
    navigation->pushViewController(start, false);
    QCoreApplication::processEvents();
    IPSingleViewController* input = start->inpaintingInput();
    ASSERT_TRUE(input);
    // The mask is clear except for a white bar 200 wide and 10 high, from x 50 to 249 and y 95 to
    // 104. It has the same size as the second picture handed over with it.
    QImage painted(300, 200, QImage::Format_ARGB32);
    painted.fill(Qt::transparent);
    for (int x = 50; x < 250; ++x)
        for (int y = 95; y < 105; ++y) painted.setPixel(x, y, qRgba(255, 255, 255, 255));
    input->photoLabDidFinish(ImageDataset{picture(600, 400), picture(300, 200), Image(painted)});
    ASSERT_TRUE(KitDriver::typeText(input->promptView()->promptTextView(), QStringLiteral("a paper lantern")))
        << KitDriver::failureReason().toStdString();
    // Picture, mask and prompt are now given, and the form is waited for until it allows a run.
    ASSERT_TRUE(runUntil([&] { return input->isGenerateEnabled(); }));

    ASSERT_TRUE(KitDriver::tap(input->advanceSettingView())) << KitDriver::failureReason().toStdString();
    IPAdvanceFeatureViewController* sheet = nullptr;
    // The sheet is the first controller inside a presented navigation controller. The lookup copes
    // with nothing presented yet and with an empty stack, both of which give null. The wait also
    // lasts until the presentation has finished, so that the taps below meet a sheet at rest.
    ASSERT_TRUE(runUntil([&] {
        auto* presented = dynamic_cast<NavigationController*>(input->presentedViewController());
        sheet = presented ? dynamic_cast<IPAdvanceFeatureViewController*>(presented->viewControllers().value(0).get()) : nullptr;
        return sheet && !input->presentedViewController()->isBeingPresented();
    }));
    // The sheet starts from the form's own guidance.
    EXPECT_EQ(sheet->cfgView()->steps(), input->viewModel.cfg());
    shoot("inpainting_advanced_settings", "Advance Settings");
    // An unfixed seed is drawn anew on each run.
    ASSERT_TRUE(KitDriver::tap(sheet->seedView()->checkBoxFixed())) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(KitDriver::typeText(sheet->negativePromptView()->textView(), QStringLiteral("blur")))
        << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(KitDriver::typeText(sheet->seedView(), QStringLiteral("seedTextField"), QStringLiteral("1234")))
        << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(KitDriver::dragSlider(sheet->cfgView()->stepsBar(), 12.f)) << KitDriver::failureReason().toStdString();
    QCoreApplication::processEvents();
    shoot("inpainting_advanced_settings_changed", "Advance Settings");
    // Read while the sheet is still open: the changes reach the form's view model as they are made
    // and do not wait for the sheet to close.
    EXPECT_EQ(input->viewModel.seed(), 1234u);
    EXPECT_TRUE(input->viewModel.isFixedSeed());
    EXPECT_EQ(input->viewModel.negativePrompt().value_or(QString()), "blur");

    // The sheet is closed by pulling it down, without any confirming button, and the values must
    // survive that.
    ASSERT_TRUE(KitDriver::dragGrabber(&scope.window(), 500)) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(runUntil([&] { return !input->presentedViewController(); }));
    ASSERT_TRUE(KitDriver::tap(input->generateButtonView())) << KitDriver::failureReason().toStdString();
    // The run starts from the form after the sheet is gone, so what is sent comes from the form's
    // view model.
    ASSERT_TRUE(runUntil([&] { return inpaintRecords().size() == 1; }, 20'000));
    const auto parts = textParts(inpaintRecords().first());
    EXPECT_EQ(parts.value("negative_prompt"), "blur");
    EXPECT_EQ(parts.value("seed"), "1234");
    // A whole number is sent without decimals, "12" and not "12.0".
    EXPECT_EQ(parts.value("cfg"), "12");
    EXPECT_EQ(parts.value("prompt"), "a paper lantern");
}

} // namespace

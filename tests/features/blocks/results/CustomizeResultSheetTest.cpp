// The customise-result sheet as a result screen opens it: which rows are dimmed, which offer a
// reset, which taps reach the screen, and how it looks in light and dark.
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "tests/support/Screenshots.h"

#include "features/blocks/results/CustomizeResultBottomSheetViewController.h"
#include "features/blocks/results/CustomizeSettingView.h"
#include "features/blocks/results/PreviewScreens.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/controllers/PresentationLayer.h"
#include "platform/kit/controllers/SheetPresentationController.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controllers/Window.h"
#include "ui/style/ViewAlpha.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>

using namespace ornivel;
using namespace ornivel::test;

namespace {

using Sheet = CustomizeResultBottomSheetViewController;
using Type = CustomizeableSettingType;

// A result screen: it records each choice after dismissing the sheet, as the result screens do.
class RecordingResultScreen : public ViewController, public CustomizeResultBottomSheetViewControllerDelegate {
public:
    // Filled only when a dismissal has completed. An empty list therefore means that no choice has
    // come through yet, even if a row was tapped.
    QStringList calls;
    void applyCustomization(Type type, Sheet& sheet) override { finish(QStringLiteral("apply %1").arg(int(type)), sheet); }
    void resetCustomization(Type type, Sheet& sheet) override { finish(QStringLiteral("reset %1").arg(int(type)), sheet); }

private:
    void finish(const QString& call, Sheet& sheet)
    {
        // The text is captured by value because the completion may run after finish has returned,
        // when the reference parameter would no longer be valid.
        sheet.dismiss(true, [this, call] { calls << call; });
    }
};

// Opens the sheet over a recording screen, ready for taps once the constructor returns. The screen
// is declared before the sheet and so outlives it, which matters because the sheet's delegate
// points back at the screen.
struct OpenSheet {
    KitScope scope;
    std::shared_ptr<RecordingResultScreen> screen = std::make_shared<RecordingResultScreen>();
    std::shared_ptr<Sheet> sheet;

    OpenSheet(std::optional<Sheet::Configuration> configuration, bool remixHidden = false,
              UserInterfaceStyle style = UserInterfaceStyle::Light)
    {
        registerPreviewScreens();
        scope.window().setOverrideUserInterfaceStyle(style);
        scope.show(screen);
        sheet = Storyboard("CustomizeResult").instantiate<Sheet>("CustomizeResultBottomSheetViewController");
        // The configuration, the delegate and the hidden flag are all set before present, so the
        // sheet has them when it comes on show.
        sheet->configuration = configuration;
        sheet->delegate.reset(screen.get());
        sheet->isRemixHidden = remixHidden;
        sheet->present(*screen);
        settle();
    }
    // Events are handled on both sides of the clock step: first whatever is already queued, then
    // whatever the finished animation has posted, such as the completion that records a choice.
    void settle()
    {
        QCoreApplication::processEvents();
        scope.advance(1.0);
        QCoreApplication::processEvents();
    }
    CustomizeSettingView* row(Type type)
    {
        switch (type) {
        case Type::FaceFix: return sheet->facefixSettingView();
        case Type::Upscale: return sheet->upscaleSettingView();
        case Type::ImageRemix: return sheet->imageRemixSettingView();
        }
        return nullptr;
    }
    // The result says whether the tap landed on the row, not whether the row did anything. Whether
    // it reacted has to be read from the screen's calls, which settle has brought up to date.
    bool tapRow(Type type)
    {
        const bool tapped = KitDriver::tap(row(type)->containerView());
        settle();
        return tapped;
    }
};

} // namespace

// A customisation not yet applied is at full strength and can be tapped. The latest one applied
// stays at full strength but offers only its reset, and an earlier one is dimmed to 0.5 and does
// nothing.
TEST(CustomizeResultSheet, RowsFollowWhatTheImageHasAndOnlyNewCustomisationsReachTheScreen)
{
    const auto upscale = ResultCustomizationType::upscale;
    const auto facefix = ResultCustomizationType::facefix;
    struct Case {
        const char* name;
        std::optional<Sheet::Configuration> configuration;
        QList<double> alphas;         // upscale, face fix, image remix
        std::optional<Type> resetRow; // the one row with a reset button
        QList<Type> reacting;         // rows whose tap reaches the screen
    };
    // The configuration lists upscale, face fix and remix as applied or not, then the latest. In
    // {true, true, false, facefix} upscale is applied but not latest, so it gets 0.5; face fix
    // gets the reset; remix alone still reacts. Without any configuration the rows look normal,
    // yet no tap gets through.
    const Case cases[] = {
        {"nothing applied", Sheet::Configuration{}, {1, 1, 1}, std::nullopt, {Type::Upscale, Type::FaceFix, Type::ImageRemix}},
        {"upscale applied and latest", Sheet::Configuration{true, false, false, upscale}, {1, 1, 1}, Type::Upscale,
         {Type::FaceFix, Type::ImageRemix}},
        {"upscale and face fix, face fix latest", Sheet::Configuration{true, true, false, facefix}, {0.5, 1, 1}, Type::FaceFix,
         {Type::ImageRemix}},
        {"applied without a latest", Sheet::Configuration{true, false, true, std::nullopt}, {0.5, 1, 0.5}, std::nullopt,
         {Type::FaceFix}},
        {"no configuration", std::nullopt, {1, 1, 1}, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenSheet f(c.configuration);
        ASSERT_TRUE(KitDriver::topMost(&f.scope.window()) == f.sheet.get());
        const SheetPresentationController* presentation = f.sheet->sheetPresentationController();
        ASSERT_TRUE(presentation);
        EXPECT_EQ(presentation->detents().size(), 1);
        EXPECT_TRUE(presentation->prefersGrabberVisible());

        // This order matches the alphas in each case, which are looked up by index. Changing one
        // means changing the other.
        const Type rows[] = {Type::Upscale, Type::FaceFix, Type::ImageRemix};
        for (int i = 0; i < 3; ++i) {
            EXPECT_DOUBLE_EQ(ViewAlpha::alpha(f.row(rows[i])), c.alphas.at(i)) << int(rows[i]);
            // An empty optional never equals a value, so cases without a reset row expect every
            // reset button to be hidden.
            const bool reset = c.resetRow == rows[i];
            EXPECT_EQ(f.row(rows[i])->resetBtn()->isVisibleTo(f.sheet->view()), reset) << int(rows[i]);
            EXPECT_EQ(f.row(rows[i])->isResetHidden, !reset) << int(rows[i]);
        }
        // The rows that must stay silent are tapped first, because a tap that does get through
        // closes the sheet and leaves nothing more to tap.
        for (Type type : rows) {
            if (c.reacting.contains(type)) continue;
            ASSERT_TRUE(f.tapRow(type)) << KitDriver::failureReason().toStdString();
        }
        EXPECT_TRUE(f.screen->calls.isEmpty()) << f.screen->calls.join(", ").toStdString();
        // One sheet can deliver only one choice. Cases with a reset row spend it on the reset and
        // skip the apply tap below.
        if (c.resetRow) {
            ASSERT_TRUE(KitDriver::tap(f.row(*c.resetRow)->resetBtn())) << KitDriver::failureReason().toStdString();
            f.settle();
            EXPECT_EQ(f.screen->calls, QStringList{QStringLiteral("reset %1").arg(int(*c.resetRow))});
            continue;
        }
        if (c.reacting.isEmpty()) continue;
        ASSERT_TRUE(f.tapRow(c.reacting.first())) << KitDriver::failureReason().toStdString();
        EXPECT_EQ(f.screen->calls, QStringList{QStringLiteral("apply %1").arg(int(c.reacting.first()))});
        EXPECT_FALSE(f.sheet->presentingViewController()) << "the screen hears of the choice once the sheet is gone";
    }
}

// The remix row is hidden here, yet its name and icon are still checked: hiding it does not leave
// it unfilled.
TEST(CustomizeResultSheet, RowsShowTheirNamesAndIconsAndTheRemixRowCanBeHidden)
{
    OpenSheet f(Sheet::Configuration{}, true);
    struct Case {
        Type type;
        const char* name;
    };
    for (const Case& c : {Case{Type::Upscale, "Upscale"}, Case{Type::FaceFix, "Fix Face"}, Case{Type::ImageRemix, "Image Remix"}}) {
        EXPECT_EQ(f.row(c.type)->settingNameLabel()->text(), c.name);
        EXPECT_FALSE(f.row(c.type)->settingIcon()->image().isNull()) << c.name;
    }
    EXPECT_FALSE(f.row(Type::ImageRemix)->isVisibleTo(f.sheet->view()));
    EXPECT_TRUE(f.row(Type::FaceFix)->isVisibleTo(f.sheet->view()));
    EXPECT_FALSE(f.sheet->customizeResultIconImageView()->image().isNull());

    // Under its icon it has no heading: a screen reader reads it by the name of what opened it.
    QWidget* layer = f.sheet->view();
    while (layer && !qobject_cast<PresentationLayer*>(layer)) layer = layer->parentWidget();
    // The loop climbs from the sheet's view until it meets the presentation layer or runs out of
    // parents, so a null here means that the sheet is not inside one.
    ASSERT_TRUE(layer);
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(layer);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->text(QAccessible::Name), QStringLiteral("Customise"));
}

// This configuration puts the row states side by side: upscale with its reset, face fix dimmed,
// and remix untouched. The style is part of the picture's name, which keeps the two looks apart.
TEST(CustomizeResultSheetScreenshots, UpscaleLatestAndFaceFixAppliedInLightAndDark)
{
    for (UserInterfaceStyle style : {UserInterfaceStyle::Light, UserInterfaceStyle::Dark}) {
        OpenSheet f(Sheet::Configuration{true, true, false, ResultCustomizationType::upscale}, false, style);
        EXPECT_TRUE(Screenshots::keep(&f.scope.window(), Screenshots::styledName("customize_result_sheet", style), "Upscale"));
    }
}

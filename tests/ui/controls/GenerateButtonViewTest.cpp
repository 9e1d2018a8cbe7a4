// The generate button's looks, its disabled state and the settings entry's dot.
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "tests/support/Screenshots.h"
#include "tests/ui/controls/ControlHost.h"

#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerHost.h"
#include "platform/kit/input/TapGestureRecognizer.h"
#include "platform/kit/controllers/Window.h"
#include "ui/controls/ChooseSettingView.h"
#include "ui/controls/GenerateButtonView.h"
#include "ui/style/UIColor.h"

#include <gtest/gtest.h>

using namespace ornivel;
using namespace ornivel::test;

namespace {
// Checks the generate button and the settings entry through what they expose: resolved layer and
// text colours, label texts, hidden flags and real taps. The small helpers turn theme colours into
// plain QColor values, so a test can compare a button with the palette or with its own earlier
// state. Looks are chosen by setButtonType followed by configureForButtonType, while enable and
// disable recolour the button separately. The screenshot test puts the looks on one screen and
// also samples pixels from the picture.
QColor containerColour(GenerateButtonView* button, UserInterfaceStyle style = UserInterfaceStyle::Light)
{
    return LayerHost::of(button->containerView()).backLayer().backgroundColor().resolved(style);
}

// Reads the caption's colour for one appearance. The label holds a theme colour with a value per
// style, so it has to be resolved before it can be compared.
QColor captionColour(GenerateButtonView* button, UserInterfaceStyle style = UserInterfaceStyle::Light)
{
    return button->generateLabel()->textColor().resolved(style);
}

// Gives the expected light value of a catalogue colour with its own alpha multiplied by the given
// one. Dark expectations therefore resolve the colour themselves. An empty optional makes value()
// throw, which fails the test instead of comparing against a default colour.
QColor palette(const std::optional<Color>& color, double alpha = 1.0)
{
    QColor c = color.value().resolved(UserInterfaceStyle::Light);
    c.setAlphaF(c.alphaF() * alpha);
    return c;
}
} // namespace

TEST(GenerateButtonView, FreshButtonIsEnabledInTheGenerateLookAndTakesTaps)
{
    KitScope scope;
    GenerateButtonView* button = nullptr;
    int taps = 0;
    auto host = std::make_shared<ControlHost>([&](QWidget* view, QVBoxLayout* layout) {
        button = new GenerateButtonView(view);
        button->setObjectName("generateButtonView");
        auto* tap = new TapGestureRecognizer(button);
        // The counter is captured by reference, so it shows exactly how many taps got through to
        // the recognizer on the button.
        tap->addAction([&](GestureRecognizer&) { ++taps; });
        layout->addWidget(button);
    });
    scope.show(host);

    EXPECT_EQ(button->buttonType(), GenerateButtonView::ButtonType::generate);
    EXPECT_TRUE(button->isEnabledRecorded());
    EXPECT_TRUE(button->iconImageView()->isHidden());
    EXPECT_EQ(button->generateLabel()->text(), "Generate");
    EXPECT_EQ(containerColour(button), palette(UIColor::surfaceContainerHighest()));
    ASSERT_TRUE(KitDriver::tap(button));
    EXPECT_EQ(taps, 1);

    // Disabled, a tap at its place passes through it and the host's recognizer hears nothing;
    // enabled again, it hears it.
    QWidget* screen = button->parentWidget();
    // geometry() is in the parent's coordinates, which is what tapAt on the parent needs. Tapping
    // the place and not the button lets the same tap be repeated while the button refuses taps.
    const QPointF centre = button->geometry().center();
    button->disable();
    // The helper reports that the disabled button could not be tapped. The tap at the same place
    // then confirms it by leaving the count at 1.
    EXPECT_FALSE(KitDriver::tap(button));
    KitDriver::tapAt(screen, centre);
    EXPECT_EQ(taps, 1);
    button->enable();
    KitDriver::tapAt(screen, centre);
    EXPECT_EQ(taps, 2);
    // The recorded state is the host's to write.
    EXPECT_TRUE(button->isEnabledRecorded());
}

// The second disable() must start from the base colours again. If it faded the colours already in
// place, the alpha would drop to 0.38 * 0.38, about 0.144, and the comparisons with the first
// result would fail.
TEST(GenerateButtonView, DisablingTwiceKeepsTheBaseColoursAtAlphaPoint38)
{
    KitScope scope;
    GenerateButtonView button;
    button.disable();
    const QColor background = containerColour(&button);
    const QColor caption = captionColour(&button);
    button.disable();
    EXPECT_EQ(containerColour(&button), background);
    EXPECT_EQ(captionColour(&button), caption);
    // rgb() leaves the alpha out, so this checks that only the opacity changed. The alpha is
    // checked separately with a small tolerance for rounding: stored in eight bits, 0.38 becomes
    // 97/255, about 0.3804, and still passes.
    EXPECT_EQ(background.rgb(), palette(UIColor::surfaceContainerHighest()).rgb());
    EXPECT_NEAR(background.alphaF(), 0.38, 1e-3);
    EXPECT_EQ(caption.rgb(), palette(UIColor::onSurfaceHighest()).rgb());
    EXPECT_NEAR(caption.alphaF(), 0.38, 1e-3);
    // The dark values get the same alpha, not the light ones.
    EXPECT_NEAR(containerColour(&button, UserInterfaceStyle::Dark).alphaF(),
                UIColor::surfaceContainerHighest()->resolved(UserInterfaceStyle::Dark).alphaF() * 0.38, 1e-3);
    EXPECT_EQ(containerColour(&button, UserInterfaceStyle::Dark).rgb(),
              UIColor::surfaceContainerHighest()->resolved(UserInterfaceStyle::Dark).rgb());
}

TEST(GenerateButtonView, UploadKeepsColoursWhileGenerateWithAiChangesThemUntilEnabled)
{
    KitScope scope;
    GenerateButtonView upload;
    // The colours of a fresh button are the reference for both halves of the test, the upload look
    // here and the AI look after enable().
    const QColor background = containerColour(&upload);
    const QColor caption = captionColour(&upload);
    upload.setButtonType(GenerateButtonView::ButtonType::upload);
    // Setting the type comes first, then this call brings text and icon in line with it.
    upload.configureForButtonType();
    EXPECT_EQ(upload.generateLabel()->text(), "Upload Image");
    EXPECT_FALSE(upload.iconImageView()->isHidden());
    EXPECT_FALSE(upload.iconImageView()->image().isNull());
    EXPECT_EQ(containerColour(&upload), background);
    EXPECT_EQ(captionColour(&upload), caption);
    EXPECT_EQ(LayerHost::of(upload.containerView()).backLayer().cornerRadii().topLeft, 16);

    GenerateButtonView ai;
    ai.setButtonType(GenerateButtonView::ButtonType::generateAi);
    ai.configureForButtonType();
    EXPECT_EQ(ai.generateLabel()->text(), "Generate with AI");
    EXPECT_EQ(containerColour(&ai), palette(UIColor::primaryContainer()));
    EXPECT_EQ(captionColour(&ai), palette(UIColor::onPrimaryContainer()));
    // enable() puts the neutral colours back on a button configured for AI, so the AI colours do
    // not survive it.
    ai.enable();
    EXPECT_EQ(containerColour(&ai), background);
    EXPECT_EQ(captionColour(&ai), caption);
}

TEST(GenerateButtonView, ScreenshotsOfTheThreeLooksInLightAndDark)
{
    for (UserInterfaceStyle style : {UserInterfaceStyle::Light, UserInterfaceStyle::Dark}) {
        KitScope scope;
        QList<GenerateButtonView*> buttons;
        auto host = std::make_shared<ControlHost>([&](QWidget* view, QVBoxLayout* layout) {
            for (auto type : {GenerateButtonView::ButtonType::generate, GenerateButtonView::ButtonType::upload,
                              GenerateButtonView::ButtonType::generateAi}) {
                auto* button = new GenerateButtonView(view);
                button->setButtonType(type);
                button->configureForButtonType();
                // The list keeps the order of the types in the loop: index 0 is generate, 1 is
                // upload and 2 is generateAi. The pixel checks below rely on it.
                buttons << button;
                layout->addWidget(button);
            }
            auto* disabled = new GenerateButtonView(view);
            disabled->disable();
            layout->addWidget(disabled);
            auto* settings = new ChooseSettingView(view);
            settings->setIsUsed(true);
            // setIsUsed does not show the dot, so it is made visible by hand for the picture.
            settings->pinkView()->setVisible(true);
            layout->addWidget(settings);
        });
        scope.window().setOverrideUserInterfaceStyle(style);
        scope.show(host);
        const QImage shot = KitDriver::screenshot(&scope.window());
        const QString name = style == UserInterfaceStyle::Dark ? "generate_button_dark" : "generate_button_light";
        EXPECT_TRUE(Screenshots::keep(shot, &scope.window(), name, "Generate"));

        // The generate-with-AI look stands out from the neutral one in both appearances.
        auto centreLeft = [&](QWidget* w) {
            // The point lies 12 in from the left edge at half height, mapped to the window because
            // the picture is of the window. It is then scaled to device pixels: at a ratio of 2, a
            // mapped point (12, 30) is read at (24, 60).
            const QPoint p = w->mapTo(&scope.window(), QPoint(12, w->height() / 2));
            return shot.pixelColor(p * shot.devicePixelRatio());
        };
        EXPECT_NE(centreLeft(buttons[0]), centreLeft(buttons[2]));
        // The sampled point has to lie on the plain container fill, since the colour must match
        // exactly. Padding or corner changes that move it off the fill would break this.
        EXPECT_EQ(centreLeft(buttons[0]), UIColor::surfaceContainerHighest()->resolved(style));
    }
}

// The used flag and the dot are independent in both directions: setting the flag does not show the
// dot, and clearing it does not hide it. The view is never shown, so isHidden() is asked;
// isVisible() would be false whatever the dot's own state.
TEST(ChooseSettingView, NeverChangesItsDotByItself)
{
    KitScope scope;
    ChooseSettingView view;
    EXPECT_EQ(view.xibID(), "ChooseSettingView");
    EXPECT_FALSE(view.isUsed());
    EXPECT_TRUE(view.pinkView()->isHidden());
    view.setIsUsed(true);
    EXPECT_TRUE(view.pinkView()->isHidden());
    view.pinkView()->setVisible(true);
    view.setIsUsed(false);
    EXPECT_FALSE(view.pinkView()->isHidden());
}

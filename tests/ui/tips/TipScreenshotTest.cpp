// Each kind of tip over a screen like the text-to-image input, in light and dark: the tip draws,
// shows its text whole, and the pictures are kept for a person to look at.
#include "platform/kit/views/Button.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerHost.h"
#include "platform/kit/controllers/Window.h"
#include "tests/support/EventLoop.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "tests/support/ScreenChecks.h"
#include "tests/support/Screenshots.h"
#include "tests/ui/tips/TipScreen.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"
#include "ui/tips/HighlightInteractualOverlay.h"
#include "ui/tips/HighlightTextualOverlay.h"
#include "ui/tips/LabelHeading.h"
#include "ui/tips/ListHeading.h"

#include <gtest/gtest.h>

#include <functional>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Filled in by build() while the screen loads, and null until then. The widgets belong to the
// view, so the pointers hold only as long as the screen does.
struct Screen {
    Button* historyButton = nullptr;
    Button* randomButton = nullptr;
    Button* infoButton = nullptr;
    QWidget* promptBox = nullptr;
    Button* generateButton = nullptr;
    Button* variateButton = nullptr;
};

Label* text(QWidget* view, const QString& s, const QRect& frame, FontFace face, double size)
{
    // The text doubles as the object name, and that name is what the cut-text check puts in front
    // of each label it reports.
    auto* label = placed<Label>(view, frame, s);
    label->setText(s);
    label->setFont(Typography::font(face, size));
    label->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    return label;
}

Button* iconButton(QWidget* view, const QString& icon, const QRect& frame)
{
    auto* button = placed<Button>(view, frame, icon);
    button->setImage(ImageAssets::named(icon));
    // As a template the image is drawn in the tint colour, so one asset serves both the light and
    // the dark shots.
    button->setImageRenderingMode(ImageRenderingMode::Template);
    button->setTintColor(UIColor::orNeutral(UIColor::onSurface()));
    return button;
}

// Runs from the screen's viewDidLoad, and places everything at fixed frames so that each shot has
// the same screen beneath its tip.
void build(QWidget* view, Screen& s)
{
    LayerHost::of(view).backLayer().setBackgroundColor(UIColor::orNeutral(UIColor::surface()));
    text(view, "Ornivel", QRect(16, 50, 200, 30), FontFace::Bold, 22);
    s.promptBox = placed<QWidget>(view, QRect(16, 100, 358, 150), "promptBox");
    Layer& box = LayerHost::of(s.promptBox).backLayer();
    box.setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerHigh()));
    box.setCornerRadius(20);
    text(s.promptBox, "What do you want to create ?", QRect(16, 14, 320, 24), FontFace::Medium, 15);
    // Frames in here are relative to the prompt box: (270, 110) in a box at (16, 100) comes to
    // (286, 210) in the view.
    s.historyButton = iconButton(s.promptBox, "historyPlain", QRect(270, 110, 28, 28));
    s.randomButton = iconButton(s.promptBox, "generateSparkle", QRect(314, 110, 28, 28));

    const char* rows[] = {"CFG Scale", "Steps", "Seed"};
    for (int i = 0; i < 3; ++i) {
        // The rows start at y = 290, 360 and 430, with each track 34 below the top of its row.
        const int y = 290 + i * 70;
        text(view, rows[i], QRect(16, y, 120, 24), FontFace::SemiBold, 16);
        // "CFG Scale" is the longest title, so its icon starts at x = 104, while the two shorter
        // ones have theirs at 76.
        Button* info = iconButton(view, "info.circle", QRect(16 + (i == 0 ? 88 : 60), y, 24, 24));
        // Only the button of the Steps row is kept, as that is the setting the component tip below
        // points at.
        if (i == 1) s.infoButton = info;
        auto* track = placed<QWidget>(view, QRect(16, y + 34, 358, 6), "track");
        LayerHost::of(track).backLayer().setBackgroundColor(UIColor::orNeutral(UIColor::outlineNonActive()));
        // Half of the track's height of 6, which makes its ends round; the 24 on the buttons 48
        // high does the same.
        LayerHost::of(track).backLayer().setCornerRadius(3);
    }
    s.variateButton = placed<Button>(view, QRect(16, 620, 170, 48), "variate");
    s.variateButton->setTitle("Variate");
    s.variateButton->setTitleColor(UIColor::orNeutral(UIColor::onSurface()));
    s.variateButton->setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerHigh()));
    s.variateButton->setCornerRadius(24);
    s.generateButton = placed<Button>(view, QRect(16, 700, 358, 48), "generate");
    s.generateButton->setTitle("Generate");
    s.generateButton->setTitleColor(UIColor::orNeutral(UIColor::onPrimary()));
    s.generateButton->setBackgroundColor(UIColor::orNeutral(UIColor::primary()));
    s.generateButton->setCornerRadius(24);
}

// Shows the tip over the screen and checks that the picture changed where the tip is, that its
// text is on screen and that no text is cut.
void shoot(const char* name, const QString& tipText, const std::function<void(Screen&)>& tip)
{
    // Each style gets a scope and a screen of its own, so nothing of the light tip is left over
    // when the dark one is taken.
    for (UserInterfaceStyle style : {UserInterfaceStyle::Light, UserInterfaceStyle::Dark}) {
        SCOPED_TRACE(name);
        KitScope scope;
        Screen screen;
        // Set before the screen is shown, so that the view is built and drawn in this style from
        // the start.
        scope.window().setOverrideUserInterfaceStyle(style);
        scope.show(std::make_shared<TipScreen>([&](QWidget* view) { build(view, screen); }));
        // Lets the screen settle before the first picture. Without it, late work of the screen
        // itself could pass for a change made by the tip.
        runPending();
        const QImage without = KitDriver::screenshot(&scope.window());
        tip(screen);
        runPending(); // the bubbles' texts arrive on the next turns
        const QImage shot = KitDriver::screenshot(&scope.window());
        // A single differing pixel is enough here, so this proves only that something was drawn.
        // Whether it is the right tip rests on the text handed to the next check.
        EXPECT_NE(shot, without) << "the tip drew nothing";
        EXPECT_TRUE(Screenshots::keep(shot, &scope.window(), Screenshots::styledName(QString::fromLatin1(name), style), tipText));
    }
}

} // namespace

// Each call takes two pictures, one per style, so the six calls come to twelve. The name and the
// style together name a picture, so a new call needs a name of its own.
TEST(TipScreenshots, EachKindOfTipDrawsWithItsWholeTextInLightAndDark)
{
    shoot("tip_setting_component", "When to use steps?", [](Screen& s) {
        HighlightTextualOverlay::show(
            s.infoButton,
            new LabelHeading("When to use steps?",
                             "Higher step values result in higher output quality but will take a longer time to generate "
                             "results."),
            HighlightTextualOverlay::Options::settingComponent(QString("Steps")));
    });
    // The text looked for is that of the list row, not the heading, so the shot also shows that
    // the row made from the name and icon map was filled in.
    shoot("tip_prompt_list", "Access your prompt history", [](Screen& s) {
        HighlightTextualOverlay::show(
            s.historyButton,
            new ListHeading("Prompt Features", "Tap to open the menu for the features related to the prompt.",
                            {{{"name", "Access your prompt history"}, {"icon", "historyPlain"}}}),
            HighlightTextualOverlay::Options::promptButton(s.historyButton->image()));
    });
    shoot("tip_prompt_label", "Random Prompt", [](Screen& s) {
        HighlightTextualOverlay::show(
            s.randomButton,
            new LabelHeading("Random Prompt", "Tap to get random prompts that you can use as a head start or as an "
                                              "example to generate awesome AI artworks."),
            HighlightTextualOverlay::Options::promptButton(s.randomButton->image()));
    });
    shoot("tip_result", "Not satisfied? Create new variations of this artwork.", [](Screen& s) {
        // There is no heading in this tip, so the info line carries the whole message and is the
        // text to look for. Its style is set before the overlay is shown.
        auto* content = new LabelHeading(std::nullopt, "Not satisfied? Create new variations of this artwork.");
        content->setInfoStyle(16, UIColor::orNeutral(UIColor::onSurface()));
        HighlightTextualOverlay::show(s.variateButton, content, HighlightTextualOverlay::Options::resultAction());
    });
    shoot("walkthrough_prompt", "Tap and describe the artwork you want AI to create.", [](Screen& s) {
        HighlightInteractualOverlay::show(s.promptBox, "Tap and describe the artwork you want AI to create.", 20);
    });
    shoot("walkthrough_generate", "Tap on the generate button to create your artwork.", [](Screen& s) {
        // The second step moves the overlay that is already up instead of opening another. The
        // picture is taken after the move, so the text to find is the one given to
        // updateHighlight.
        auto* overlay = HighlightInteractualOverlay::show(s.promptBox, "Tap and describe the artwork you want AI to create.", 20);
        overlay->updateHighlight("Tap on the generate button to create your artwork.", s.generateButton);
    });
}

// The checks above fail where they should: a text wider than a label that does not shorten it, a
// frame of one colour.
TEST(TipScreenshots, TheChecksSeeACutTextAndABlankFrame)
{
    KitScope scope;
    Screen screen;
    scope.show(std::make_shared<TipScreen>([&](QWidget* view) {
        build(view, screen);
        // A frame 60 wide cannot hold this heading in bold 16, so the label is certain to be cut.
        Label* cut = text(view, "A heading far too long for its frame", QRect(16, 560, 60, 24), FontFace::Bold, 16);
        // Replaces the name text() gave it, which was the whole heading, so that the expected
        // entry reads "cut:" and then the text.
        cut->setObjectName("cut");
        cut->setTruncatesTail(false);
    }));
    runPending();
    // The list is compared whole, so this also shows that none of the labels from build() is
    // reported by mistake.
    EXPECT_EQ(ScreenChecks::cutTexts(&scope.window()), QStringList{"cut: A heading far too long for its frame"});
    // The real screen has to pass the same check that the plain white image fails; otherwise a
    // check that always gave one answer would go unnoticed.
    EXPECT_TRUE(ScreenChecks::drew(KitDriver::screenshot(&scope.window())));
    QImage blank(390, 844, QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_FALSE(ScreenChecks::drew(blank));
    EXPECT_FALSE(ScreenChecks::showsText(&scope.window(), "no such text"));
}

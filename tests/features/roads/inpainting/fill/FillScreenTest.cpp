// The fill screen's own rules against the stand-in: nothing painted or a blank prompt sends
// nothing; remove sends an empty prompt; the settings sheet opens with the screen's values; back
// with paint asks first; a newly picked picture clears the mask and keeps the prompt; keep brings
// a result back and the editor draws it; Brush and Eraser by keyboard, readable in both themes;
// screenshots of the home and the fill screen in light and dark.
#include "features/roads/inpainting/fill/PhotoEditorViewController.h"
#include "features/roads/inpainting/home/GifCollectionViewCell.h"
#include "features/roads/inpainting/mask/ZoomableMaskView.h"
#include "features/roads/inpainting/mask/ZqvDrawView.h"
#include "features/blocks/prompt/PromptCustomTextView.h"
#include "features/blocks/prompt/PromptTextView.h"
#include "features/blocks/prompt/PromptViewController.h"
#include "features/blocks/single_result/ImageResultsViewController.h"
#include "features/blocks/single_result/SingleImageResultViewController.h"
#include "features/blocks/single_result/SingleImageResultViewModel.h"
#include "features/blocks/advanced/TTIAdvanceFeatureViewController.h"
#include "platform/kit/base/ColorContrast.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/views/SegmentedControl.h"
#include "platform/kit/controllers/Window.h"
#include "tests/features/roads/inpainting/fill/FillRoadFixture.h"
#include "ui/samples/ImageCollectionViewCell.h"
#include "tests/support/KitDriver.h"
#include "tests/support/Screenshots.h"
#include "ui/dialogs/DialogType.h"
#include "ui/dialogs/DialogViewController.h"
#include "ui/dialogs/SnackBarView.h"
#include "ui/style/UIColor.h"

#include <QApplication>

#include <functional>
#include <memory>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Adds the steps the tests share: a stroke over the picture, the current hint text, and Generate
// once an earlier hint has gone.
class FillScreenTest : public FillRoadFixture {
protected:
    // Drags level across the middle of the picture, starting and ending 60 inside its left and
    // right edges. The points come from imageRect, so the stroke follows the picture wherever
    // layout puts it, but the picture must be laid out and more than 120 wide. False means the
    // drag was not carried out.
    bool paint(GenerativeFillViewController* fill)
    {
        ZoomableMaskView* view = fill->zoomingMaskView();
        const QRectF shown = view->imageRect();
        return KitDriver::drag(view, {shown.left() + 60, shown.center().y()}, {shown.right() - 60, shown.center().y()});
    }
    // Reads the label's text only; whether the bar can be seen is a separate question, checked in
    // the test about the hint's place.
    static QString snack(GenerativeFillViewController* fill) { return fill->snackBarView()->messageLabel()->text(); }
    // Calls the action itself instead of tapping the button, so a test reaches the rules behind
    // Generate even where the button could not be hit.
    void generate(KitScope& scope, GenerativeFillViewController* fill)
    {
        scope.advance(4); // any hint has gone, Generate reacts again
        fill->photoEditorVC().generateAction();
    }
};

// Goes through three refusals in turn: no mask, a mask with a blank prompt, and a mask painted and
// then fully erased. The hint shows which check stopped it, and the server's empty record list
// shows that nothing went out.
TEST_F(FillScreenTest, NothingPaintedOrABlankPromptShowsTheHintAndSendsNothing)
{
    KitScope scope;
    GenerativeFillViewController* fill = openFill(scope);
    ASSERT_TRUE(fill);
    scope.advance(GenerativeFillViewController::kFirstHintDelay);
    EXPECT_EQ(snack(fill), "Use brush to draw mask") << "the first hint";
    ASSERT_TRUE(KitDriver::tap(fill->photoEditorVC().generateButton()) == false) << "Generate ignores taps while a hint shows";

    // Neither a mask nor a prompt has been given yet, and the hint speaks of the mask, so the mask
    // is checked before the prompt.
    generate(scope, fill);
    EXPECT_EQ(snack(fill), "Use brush to draw mask");
    ASSERT_TRUE(paint(fill));
    // Spaces and a line break are not an empty string, yet they must count as no prompt.
    fill->photoEditorVC().promptCustomTextView()->setPrompt(QStringLiteral("  \n "));
    generate(scope, fill);
    EXPECT_EQ(snack(fill), "Enter prompt to generate");
    EXPECT_EQ(navigation->topViewController(), fill);
    EXPECT_TRUE(server->records().isEmpty());

    // Everything painted erased again: the hint once more.
    fill->didSelectPenMode(ZqvLinePenModeEraser);
    fill->zoomingMaskView()->setPenWidth(400);
    ZqvDrawView* draw = fill->zoomingMaskView()->drawView();
    // Set on the draw view too, because the strokes below go straight to it and bypass the zooming
    // view.
    draw->setPenWidth(400);
    // Strokes at y = 0, 100, 200, 300 and 400, each running from x = -100 to 800 and so past both
    // sides of the 640 wide picture. The rows lie much closer together than the 400 wide pen, so
    // they overlap, and the last one still covers the bottom edge 80 below it.
    for (int y = 0; y <= kSampleSize.height(); y += 100) {
        draw->touchesBegan({-100, double(y)});
        draw->touchesEnded({800, double(y)});
    }
    // With a real prompt in place only the mask can stop the request, so the hint proves that an
    // erased mask counts as none.
    fill->photoEditorVC().promptCustomTextView()->setPrompt(QStringLiteral("a hat"));
    generate(scope, fill);
    EXPECT_EQ(snack(fill), "Use brush to draw mask");
    EXPECT_TRUE(server->records().isEmpty());
}

// A click on the picture waits to see whether a second one makes it a double-click; Generate
// reached before that (by the keyboard) still sends the click's dot.
TEST_F(FillScreenTest, AClickJustBeforeGenerateIsInTheMaskThatGoesOut)
{
    KitScope scope;
    GenerativeFillViewController* fill = openFill(scope);
    ASSERT_TRUE(fill);
    fill->photoEditorVC().promptCustomTextView()->setPrompt(QStringLiteral("a hat"));
    ASSERT_TRUE(KitDriver::tap(fill->zoomingMaskView()));
    // The test rests on this: had the click already been settled, the rest would pass without
    // showing anything.
    ASSERT_TRUE(fill->zoomingMaskView()->hasPendingTap());
    // Not through generate(), which first moves the clock on by 4 and would give the waiting click
    // time to settle by itself.
    fill->photoEditorVC().generateAction();
    EXPECT_FALSE(fill->zoomingMaskView()->hasPendingTap());
    EXPECT_NE(snack(fill), "Use brush to draw mask");
    ASSERT_TRUE(runUntil([&] { return dynamic_cast<SingleImageResultViewController*>(navigation->topViewController()); }));
    // One record is enough here; the other requests of the generation are waited for in TearDown.
    ASSERT_TRUE(server->waitForRecords(1, 20'000));
    EXPECT_EQ(server->records().first().path, kInpaint);
}

// Follows one removal from the settings sheet through the request to the kept result, so each part
// starts from the state the part before it left.
TEST_F(FillScreenTest, RemoveSendsAnEmptyPromptWithTheSettingsTheSheetGave)
{
    KitScope scope;
    GenerativeFillViewController* fill = openFill(scope);
    ASSERT_TRUE(fill);
    ASSERT_TRUE(paint(fill));
    // Typed before the switch to remove, so its absence from the request later shows that remove
    // drops the prompt, not that there was none.
    fill->photoEditorVC().promptCustomTextView()->setPrompt(QStringLiteral("  a hat"));

    // The sheet shows this screen's values, and hands its changes back as they are made.
    fill->cfg = 11.0f;
    fill->negativePrompt = QStringLiteral("blur");
    scope.advance(4);
    ASSERT_TRUE(KitDriver::tap(fill->photoEditorVC().advancedSettingsButton())) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(runUntil([&] { return fill->presentedViewController() != nullptr; }));
    auto* sheetNavigation = dynamic_cast<NavigationController*>(fill->presentedViewController());
    ASSERT_TRUE(sheetNavigation);
    // The sheet is a navigation controller with the settings screen at its root. value(0) gives an
    // empty pointer for an empty list, so a missing screen fails the assertion below instead of
    // crashing.
    auto* settings = dynamic_cast<TTIAdvanceFeatureViewController*>(sheetNavigation->viewControllers().value(0).get());
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->cfg, 11.0f);
    EXPECT_EQ(settings->negativePrompt, "blur");
    // The change goes in through the sheet's own handler, and the fill screen must have it while
    // the sheet is still open, not only once it closes.
    settings->cfgValueDidChange(7.0f);
    EXPECT_EQ(fill->cfg, 7.0f);
    fill->dismiss(false);
    ASSERT_TRUE(runUntil([&] { return !fill->presentedViewController(); }));

    ASSERT_TRUE(KitDriver::tap(fill->photoEditorVC().secondaryActionButton())) << KitDriver::failureReason().toStdString();
    EXPECT_EQ(fill->selectedGenerativeFillType, GenerativeFillType::remove);
    // The settings button goes away in remove mode, but the values chosen earlier still travel, as
    // the cfg and negative_prompt checks below show.
    EXPECT_FALSE(fill->photoEditorVC().advancedSettingsButton()->isVisible());
    generate(scope, fill);
    ASSERT_TRUE(runUntil([&] { return dynamic_cast<SingleImageResultViewController*>(navigation->topViewController()); }));
    // A generation sends one request per picture, so three are awaited; only the first is
    // examined.
    ASSERT_TRUE(server->waitForRecords(3, 20'000));
    const standin::Record record = server->records().first();
    EXPECT_EQ(record.path, kInpaint);
    // Asks for the part itself, not its text: for remove the field is left out of the request
    // altogether.
    EXPECT_FALSE(record.part(QStringLiteral("prompt"))) << "no prompt for remove";
    EXPECT_EQ(record.field(QStringLiteral("cfg")), "7");
    EXPECT_EQ(record.field(QStringLiteral("negative_prompt")), "blur");
    EXPECT_EQ(record.field(QStringLiteral("model_version")), "1");

    // Keep brings a result back: the new picture, no mask, no prompt.
    auto* result = dynamic_cast<SingleImageResultViewController*>(navigation->topViewController());
    // The result screen opens before its pictures have arrived, so the selection stays empty for a
    // while.
    ASSERT_TRUE(runUntil([&] { return result->currentlySelectedImage.has_value(); }, 20'000));
    // Copied before Keep, because the result screen leaves the stack and its pointer must not be
    // used afterwards.
    const Image kept = *result->currentlySelectedImage;
    result->imageResultsDidTapKeep();
    ASSERT_TRUE(runUntil([&] { return navigation->topViewController() == fill; }));
    // Compares identity, not pixels: the very image that was selected has to arrive, not one that
    // merely looks the same.
    EXPECT_TRUE(fill->inputImage && fill->inputImage->isSameObject(kept));
    EXPECT_FALSE(fill->zoomingMaskView()->drawView()->image());
    EXPECT_TRUE(fill->photoEditorVC().promptCustomTextView()->promptTextView()->toPlainText().isEmpty());
}

// Takes the keep path with animations running and a real tap on the button, then looks at the
// pixels the editor draws. A screen that holds the right image but still shows the old one would
// pass the field checks and fail here.
TEST_F(FillScreenTest, KeepShowsTheKeptResultInTheEditorWithAnimationsOn)
{
    KitScope scope(/*animations=*/true);
    GenerativeFillViewController* fill = openFill(scope);
    ASSERT_TRUE(fill);
    // With animations on, waiting for events is not enough, since screen time moves when the scope
    // is advanced. Each poll moves it on by 0.05 before asking, so transitions go forward while
    // replies from the server come in.
    const std::function<bool(const std::function<bool()>&)> settle = [&](const std::function<bool()>& condition) {
        return runUntil([&] {
            scope.advance(0.05);
            return condition();
        }, 20'000);
    };
    // paint takes its points from imageRect, which is empty until the first layout.
    ASSERT_TRUE(settle([&] { return !fill->zoomingMaskView()->imageRect().isEmpty(); }));
    ASSERT_TRUE(paint(fill));
    fill->photoEditorVC().promptCustomTextView()->setPrompt(QStringLiteral("a hat"));
    generate(scope, fill);
    SingleImageResultViewController* result = nullptr;
    ASSERT_TRUE(settle([&] {
        // Looked up again on each poll, so the pointer used afterwards is the screen that met the
        // whole condition. The button must be tappable and not merely exist, or the tap could come
        // while the screen is still sliding in.
        result = dynamic_cast<SingleImageResultViewController*>(navigation->topViewController());
        return result && result->currentlySelectedImage && KitDriver::isTappable(result->imageResultsVC().keepButton());
    }));
    const Image kept = *result->currentlySelectedImage;
    ASSERT_TRUE(KitDriver::tap(result->imageResultsVC().keepButton())) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(settle([&] { return navigation->topViewController() == fill && fill->view()->isVisible(); }));
    // Time for what is left of the transition, so the grab below does not catch a half-finished
    // frame.
    scope.advance(1.0);
    QCoreApplication::processEvents();

    ZoomableMaskView* shown = fill->zoomingMaskView();
    ASSERT_TRUE(shown->inputImage());
    EXPECT_TRUE(shown->inputImage()->isSameObject(kept)) << "the editor shows the kept result";
    const QPoint middle = shown->imageRect().center().toPoint();
    // The centre of the upright picture falls on the centre of imageRect at whatever scale it is
    // drawn, so both samples show the same spot.
    const QColor keptColour = kept.oriented().pixelColor(kept.oriented().rect().center());
    // Without this difference the colour checks would also pass with the old photo still drawn.
    // The values are those openFill fills its picture with.
    ASSERT_NE(keptColour.rgb(), QColor(90, 120, 160).rgb()) << "the result differs from the photo it was made from";
    const QColor drawn = shown->grab().toImage().pixelColor(middle);
    // Drawing to scale can shift a colour slightly, so each channel may be off by up to 8 of 255.
    EXPECT_NEAR(drawn.red(), keptColour.red(), 8);
    EXPECT_NEAR(drawn.green(), keptColour.green(), 8);
    EXPECT_NEAR(drawn.blue(), keptColour.blue(), 8);
    EXPECT_FALSE(shown->drawView()->image());
    EXPECT_TRUE(fill->photoEditorVC().promptCustomTextView()->promptTextView()->toPlainText().isEmpty());
}

// Back is pressed twice: with paint it asks and No stays, and after a new picture has cleared the
// mask it leaves without asking.
TEST_F(FillScreenTest, BackWithPaintAsksAndAPickedPictureClearsTheMaskButKeepsThePrompt)
{
    KitScope scope;
    GenerativeFillViewController* fill = openFill(scope);
    ASSERT_TRUE(fill);
    fill->photoEditorVC().promptCustomTextView()->setPrompt(QStringLiteral("a lamp"));
    ASSERT_TRUE(paint(fill));
    fill->didTapOnBackButton();
    // The dialog belongs to the screen and exists whether shown or not, so having a presenting
    // controller is what tells that it is open.
    ASSERT_TRUE(runUntil([&] { return fill->dialogVC->presentingViewController() != nullptr; }));
    EXPECT_EQ(currentDialogType(), DialogType::DiscardChanges);
    ASSERT_TRUE(KitDriver::tap(fill->dialogVC->secondaryBtn())) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(runUntil([&] { return !fill->dialogVC->presentingViewController(); }));
    EXPECT_EQ(navigation->topViewController(), fill) << "No stays";

    // Another size and shape than the 640 by 480 picture from openFill, so the frame size check
    // below cannot pass on the old mask's size.
    QImage other(300, 500, QImage::Format_RGB32);
    other.fill(Qt::darkGreen);
    fill->imagePicked(Image(other));
    ASSERT_TRUE(runUntil([&] { return fill->inputImage && fill->inputImage->pixelSize() == QSize(300, 500); }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(fill->zoomingMaskView()->drawView()->image()) << "the mask went with the old picture";
    // The mask is kept at the picture's own pixel size, not at the size it has on screen.
    EXPECT_EQ(fill->zoomingMaskView()->drawView()->frameSize(), QSize(300, 500));
    EXPECT_EQ(fill->photoEditorVC().promptCustomTextView()->promptTextView()->toPlainText(), "a lamp");

    // The prompt still reads "a lamp" here, so text alone does not bring up the question; only
    // paint does.
    fill->didTapOnBackButton();
    EXPECT_TRUE(runUntil([&] { return navigation->topViewController() != fill; })) << "nothing painted: back leaves at once";
}

TEST_F(FillScreenTest, ThePromptSheetOpensAgainWithItsTextAfterItWasClosed)
{
    KitScope scope;
    GenerativeFillViewController* fill = openFill(scope);
    ASSERT_TRUE(fill);
    // The first round types and closes, the second only opens and closes. The text therefore has
    // to live through a full close and a second opening.
    for (int round = 0; round < 2; ++round) {
        fill->didTapPrompt();
        // Waits until the sheet has fully appeared, so the dismissal below never meets one that is
        // still on its way in.
        ASSERT_TRUE(runUntil([&] { return fill->promptViewController().appearanceState() == ViewController::AppearanceState::Appeared; }))
            << "round " << round;
        if (round == 0) fill->promptViewController().promptCustomTextView()->setPrompt(QStringLiteral("a red kite"));
        fill->dismiss(false);
        ASSERT_TRUE(runUntil([&] { return !fill->presentedViewController(); }));
    }
    EXPECT_EQ(fill->promptViewController().promptCustomTextView()->promptTextView()->toPlainText(), "a red kite");
    EXPECT_EQ(fill->photoEditorVC().promptCustomTextView()->promptTextView()->toPlainText(), "a red kite")
        << "the sheet's text reached the panel";
}

TEST_F(FillScreenTest, TheHintLiesOverThePictureSoNothingMovesWhenItComesAndGoes)
{
    KitScope scope;
    GenerativeFillViewController* fill = openFill(scope);
    ASSERT_TRUE(fill);
    QCoreApplication::processEvents();
    ZoomableMaskView* mask = fill->zoomingMaskView();
    // Frame and picture are noted before any hint, as the measure for both later checks: with the
    // bar up and after it has gone.
    const QRect frame = mask->geometry();
    const QRectF picture = mask->imageRect();
    ASSERT_FALSE(picture.isEmpty());

    // The bar starts to show after the delay and needs the show duration to reach its place;
    // measured earlier, it would still be moving.
    scope.advance(GenerativeFillViewController::kFirstHintDelay + SnackBarView::kShowDuration);
    SnackBarView* bar = fill->snackBarView();
    ASSERT_EQ(snack(fill), "Use brush to draw mask");
    // 16 points above the panel and in from the sides, 47 high.
    const QRect panel = fill->photoEditingView()->geometry();
    // With the panel's top at 600, say, the bar starts at 537 and fills the rows up to 583,
    // leaving 584 to 599 free.
    EXPECT_EQ(bar->geometry(), QRect(16, panel.top() - 16 - 47, fill->view()->width() - 32, 47));
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(mask->geometry(), frame);
    EXPECT_EQ(mask->imageRect(), picture);

    // A little more than hold and hide together, so the bar's whole run is over before the frame
    // is compared.
    scope.advance(SnackBarView::kHoldDuration + SnackBarView::kHideDuration + 0.1);
    EXPECT_EQ(mask->geometry(), frame) << "the picture does not jump when the hint goes";
    EXPECT_EQ(mask->imageRect(), picture);
    // The bar takes no touches, so a stroke through it paints the picture below.
    QWidget* window = bar->window();
    // childAt expects window coordinates, hence the mapping. The widget found must be neither the
    // bar nor anything inside it, since a label that took the press would block the stroke just as
    // well.
    QWidget* hit = window->childAt(bar->mapTo(window, bar->rect().center()));
    EXPECT_TRUE(hit && hit != bar && !bar->isAncestorOf(hit));
}

// Keywords live in the prompt sheet while the prompt is typed in the panel, so this shows that the
// request joins both and that Keep empties both places.
TEST_F(FillScreenTest, KeywordsFromThePromptSheetReachTheRequestAndGoWithThePromptOnKeep)
{
    KitScope scope;
    GenerativeFillViewController* fill = openFill(scope);
    ASSERT_TRUE(fill);
    ASSERT_TRUE(paint(fill));
    PromptCustomTextView* sheetBox = fill->promptViewController().promptCustomTextView();
    // Asking for the view gets the sheet built without showing it, and the box is fetched again
    // afterwards, so the keywords go into the one the built sheet uses.
    fill->promptViewController().view();
    sheetBox = fill->promptViewController().promptCustomTextView();
    sheetBox->setKeywords({QStringLiteral("straw"), QStringLiteral("wide brim")});
    fill->photoEditorVC().promptCustomTextView()->setPrompt(QStringLiteral("a hat"));
    generate(scope, fill);
    ASSERT_TRUE(runUntil([&] { return dynamic_cast<SingleImageResultViewController*>(navigation->topViewController()); }));
    ASSERT_TRUE(server->waitForRecords(1, 20'000));
    // Prompt first, then the keywords in the order given, with one space between: "a hat", "straw"
    // and "wide brim" become one string without commas.
    EXPECT_EQ(server->records().first().field(QStringLiteral("prompt")), QStringLiteral("a hat straw wide brim"));

    auto* result = dynamic_cast<SingleImageResultViewController*>(navigation->topViewController());
    ASSERT_TRUE(runUntil([&] { return result->currentlySelectedImage.has_value(); }, 20'000));
    result->imageResultsDidTapKeep();
    ASSERT_TRUE(runUntil([&] { return navigation->topViewController() == fill; }));
    // The list, the tags on show and the text are checked one by one, as clearing one of them need
    // not clear the others.
    EXPECT_TRUE(sheetBox->keywords().isEmpty()) << "the keywords went with the prompt";
    EXPECT_EQ(sheetBox->tagCount(), 0);
    EXPECT_TRUE(sheetBox->text().isEmpty());
}

TEST_F(FillScreenTest, BrushAndEraserAreReachedByTabSwitchedByKeysAndReadableInBothThemes)
{
    KitScope scope;
    GenerativeFillViewController* fill = openFill(scope);
    ASSERT_TRUE(fill);
    // Qt reports no focus widget while the window is inactive, so the Tab loop could never find
    // the segments.
    scope.activate();
    SegmentedControl* segments = fill->photoEditorVC().segmentController();
    // Stops at 40 presses, so segments that Tab cannot reach fail the assertion below instead of
    // looping for ever.
    for (int presses = 0; presses < 40 && QApplication::focusWidget() != segments; ++presses)
        ASSERT_TRUE(KitDriver::pressKey(&scope.window(), Qt::Key_Tab));
    ASSERT_EQ(QApplication::focusWidget(), segments) << "Tab reaches the segments";

    struct Key {
        Qt::Key key;
        ZqvLinePenMode mode;
    };
    // Starts from Brush. The second Right is pressed on the last segment and must stay on Eraser,
    // while Space and Return go on to the other segment each time: Eraser, Brush, Eraser.
    for (const Key& key : {Key{Qt::Key_Right, ZqvLinePenModeEraser}, Key{Qt::Key_Right, ZqvLinePenModeEraser},
                           Key{Qt::Key_Left, ZqvLinePenModeBrush}, Key{Qt::Key_Space, ZqvLinePenModeEraser},
                           Key{Qt::Key_Space, ZqvLinePenModeBrush}, Key{Qt::Key_Return, ZqvLinePenModeEraser}}) {
        ASSERT_TRUE(KitDriver::pressKey(&scope.window(), key.key));
        // The mode is held by the zooming view, the draw view and the segments; a key has to
        // change all three, or the control would show one tool and paint with another.
        EXPECT_EQ(fill->zoomingMaskView()->penMode(), key.mode) << key.key;
        EXPECT_EQ(fill->zoomingMaskView()->drawView()->penMode(), key.mode) << key.key;
        EXPECT_EQ(segments->selectedSegmentIndex(), key.mode == ZqvLinePenModeBrush ? 0 : 1) << key.key;
    }
    EXPECT_EQ(navigation->topViewController(), fill) << "Return stays with the segments";

    // The selected segment's white title on its selection, in both themes; the light one as it was.
    for (const UserInterfaceStyle style : {UserInterfaceStyle::Light, UserInterfaceStyle::Dark}) {
        // Resolved for the theme given, so both are checked without switching the window over.
        const QColor selection = segments->selectedSegmentTintColor().resolved(style);
        // 4.5 is the usual lowest contrast for text; 3 is the usual one for parts of a control,
        // used below for the selection against its background.
        EXPECT_GE(ColorContrast::ratio(selection, Qt::white), 4.5) << int(style);
        EXPECT_GE(ColorContrast::ratio(selection, segments->backgroundColor().resolved(style)), 3.0) << "the selection shows; " << int(style);
    }
    EXPECT_EQ(segments->selectedSegmentTintColor().resolved(UserInterfaceStyle::Light), UIColor::orNeutral(UIColor::primary()).resolved(UserInterfaceStyle::Light));
}

// The samples read by their place among all of them, the video card's and the grid's alike.
TEST_F(FillScreenTest, TheHomesSamplesAreCountedAsOneRow)
{
    KitScope scope;
    auto home = openHome(scope, std::make_shared<ThreeSamples>());
    ASSERT_TRUE(home);
    // Cells are made during layout; before it cellForItem could have nothing to return.
    home->collectionView()->layoutIfNeeded();
    QStringList names;
    // Section 1 holds the video card and section 2 the grid of two. The count runs on across them,
    // so item 0 of section 2 is picture 2 of 3, not 1 of 2.
    for (const IndexPath& path : {IndexPath::forItem(0, 1), IndexPath::forItem(0, 2), IndexPath::forItem(1, 2)}) {
        auto* cell = qobject_cast<ImageCollectionViewCell*>(home->collectionView()->cellForItem(path));
        ASSERT_TRUE(cell) << path.section << "/" << path.item;
        names << cell->dottedImageView()->accessibleName();
    }
    EXPECT_EQ(names, QStringList({QStringLiteral("Sample picture 1 of 3"), QStringLiteral("Sample picture 2 of 3"),
                                  QStringLiteral("Sample picture 3 of 3")}));
}

TEST_F(FillScreenTest, ScreenshotsOfTheHomeAndTheFillScreenInLightAndDark)
{
    for (const bool dark : {false, true}) {
        const QString style = dark ? QStringLiteral("_dark") : QStringLiteral("_light");
        {
            // Each screen has its own block, so one scope and its window are gone before the next
            // is made.
            KitScope scope;
            // Set before the home is opened, so its views come up in the wanted theme from the
            // start.
            scope.window().setOverrideUserInterfaceStyle(dark ? UserInterfaceStyle::Dark : UserInterfaceStyle::Light);
            auto home = openHome(scope);
            ASSERT_TRUE(home);
            home->collectionView()->layoutIfNeeded();
            auto* card = qobject_cast<GifCollectionViewCell*>(home->collectionView()->cellForItem(IndexPath::forItem(0, 1)));
            ASSERT_TRUE(card);
            ASSERT_TRUE(runUntil([&] { return !card->thumbnailImageView()->image().isNull(); }, 20'000));
            EXPECT_TRUE(Screenshots::keep(&scope.window(), "fill_home" + style, "Generative Fill"));
        }
        {
            KitScope scope;
            scope.window().setOverrideUserInterfaceStyle(dark ? UserInterfaceStyle::Dark : UserInterfaceStyle::Light);
            GenerativeFillViewController* fill = openFill(scope);
            ASSERT_TRUE(fill);
            ASSERT_TRUE(paint(fill));
            // Moves on just as far as the first hint, so the picture holds both the stroke and the
            // bar.
            scope.advance(GenerativeFillViewController::kFirstHintDelay);
            EXPECT_TRUE(Screenshots::keep(&scope.window(), "fill_screen_hint" + style, "Use brush to draw mask"));
            // Lets the hint go, so it does not lie over the remove screenshot.
            scope.advance(4);
            // The action is called with its own button, as a tap would do, and turns the panel to
            // remove.
            fill->photoEditorVC().secondaryAction(fill->photoEditorVC().secondaryActionButton());
            EXPECT_TRUE(Screenshots::keep(&scope.window(), "fill_screen_remove" + style, "Paint over what you want to remove, then click Generate."));
        }
    }
}

} // namespace

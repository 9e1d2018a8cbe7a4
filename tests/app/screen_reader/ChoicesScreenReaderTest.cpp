// What a screen reader tells of the choices on screens: the save format on the bulk-save sheet's
// picker, the chosen picture of the fill result strip, the fill editor's Brush and Eraser, the
// places of the result pages after Generate More, Save's second action, bulk save, and the rows of
// the prompt history and of the saved negative prompts told apart.
#include "features/blocks/advanced/TTIAdvanceFeatureViewController.h"
#include "features/blocks/prompt/history/NegativePromptHistoryViewController.h"
#include "features/blocks/prompt/history/NegativePromptView.h"
#include "features/blocks/prompt/history/PromptHistoryViewController.h"
#include "features/blocks/results/BulkSaveActionViewController.h"
#include "features/blocks/results/PreviewResultImageCellCollectionViewCell.h"
#include "features/blocks/results/ResultCollectionsComponentViewController.h"
#include "features/blocks/results/ResultsImageComponentView.h"
#include "features/blocks/single_result/ImageResultsViewController.h"
#include "features/blocks/single_result/SingleImageResultViewController.h"
#include "features/roads/inpainting/fill/GenerativeFillViewController.h"
#include "features/roads/inpainting/fill/PhotoEditorViewController.h"
#include "features/roads/inpainting/mask/ZoomableMaskView.h"
#include "features/blocks/prompt/PromptCustomTextView.h"
#include "features/blocks/prompt/PromptTextView.h"
#include "features/blocks/prompt/PromptViewController.h"
#include "features/roads/onboarding/help/ImageSettingView.h"
#include "features/roads/onboarding/help/SetImageFormatViewController.h"
#include "features/roads/text_to_image/input/TTISingleViewController.h"
#include "features/roads/text_to_image/input/TextToImageBaseViewController.h"
#include "features/roads/text_to_image/result/TTIResultViewController.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/base/IndexPath.h"
#include "platform/kit/focus/KeyboardFocus.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/Window.h"
#include "ui/dialogs/SnackBarView.h"
#include "ui/controls/ChooseSettingView.h"
#include "ui/style/ViewAlpha.h"
#include "ui/views/EmptyBackgroundConfigurableTableView.h"
#include "platform/kit/views/SegmentedControl.h"
#include "tests/app/screen_reader/ScreenReaderRoad.h"
#include "tests/app/screen_reader/SpeechLog.h"
#include "tests/support/KitDriver.h"

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Each test drives one road through the app and reads every screen it stops at as a
// ScreenReaderTree, so a choice is checked by its role, state or description and not by its look.
// Control goes tap, wait, read: the wait must see the new state first, or the read would be of the
// old one. Where a screen offers choices, readScreen is also given a callable that builds the
// expected states from the live widgets, so one callable serves before and after a choice. The
// fill test also keeps a speech log, for what is said in passing and stands in no tree.
class ChoicesScreenReader : public ScreenReaderRoad {};

TEST_F(ChoicesScreenReader, ResultPagesAfterGenerateMoreSaveAndTheFormatPicker)
{
    ASSERT_NO_FATAL_FAILURE(startAsReturningUser());
    TTIResultViewController* result = generateFromHome(QStringLiteral("a lighthouse in a winter storm"));
    ASSERT_TRUE(result) << screens().toStdString();
    ResultCollectionsComponentViewController& component = result->collectionsComponent();
    // As the button does once its first-time tip is read.
    result->generateMore();
    // Both halves are needed: the second picture may be in while another screen is still on top,
    // and the read that follows has to be of the result screen.
    ASSERT_TRUE(waitFor([&] { return component.allCollectionImages().size() == 2 && topMost() == result; })) << screens().toStdString();
    // This one read serves the pages and the Save button below; nothing is tapped between, so it
    // stays true to the screen until bulk save opens.
    const ScreenReaderTree afterMore = readScreen(QStringLiteral("result after Generate More"));
    // Every page names its picture's place among both results.
    int pages = 0;
    for (auto* page : component.previewPageCollectionView()->findChildren<PreviewResultImageCellCollectionViewCell*>()) {
        // findChildren returns cells that are not on show too, and only those on show are held to
        // the check.
        if (!page->isVisible()) continue;
        ++pages;
        const AccessibleObject* picture = afterMore.find(page->previewImageResultComponentView()->primaryImageView());
        ASSERT_TRUE(picture) << afterMore.dump().toStdString();
        // Only the start is compared, so the description may go on after the place. The place
        // counts from one: the first of two pictures is "Result 1 of 2".
        EXPECT_TRUE(picture->description.startsWith(QStringLiteral("Result 1 of 2"))) << picture->describe().toStdString();
    }
    // Without this the loop could find no visible page, check nothing and still pass.
    EXPECT_GT(pages, 0);

    // Save offers bulk save, as its context menu does.
    QWidget* save = window().findChild<QWidget*>(QStringLiteral("downloadItem"));
    ASSERT_TRUE(save);
    const AccessibleObject* saveRead = afterMore.find(save);
    ASSERT_TRUE(saveRead);
    // Both actions must be listed on the same object: Press for the button itself and ShowMenu for
    // its menu, so that a reader can reach the menu without a pointer.
    EXPECT_TRUE(saveRead->actions.contains(QStringLiteral("Press")) && saveRead->actions.contains(QStringLiteral("ShowMenu")))
        << saveRead->describe().toStdString();

    // The bulk-save sheet's format picker: JPG and PNG are choices of the format, the ticked one checked.
    BulkSaveActionViewController* bulk = openBulkSave();
    // The sheet has to have finished coming up before its dropdown is tapped.
    ASSERT_TRUE(bulk && waitFor([&] { return !bulk->isBeingPresented(); })) << screens().toStdString();
    ASSERT_TRUE(KitDriver::tap(bulk->selectImageFormatDropdown())) << KitDriver::failureReason().toStdString();
    SetImageFormatViewController* picker = nullptr;
    // The cast is made anew at each turn of the wait, so picker stays null until the picker is on
    // top; the && then keeps isBeingPresented from being called on null. Once the wait has passed,
    // picker is set for the rest of the test.
    ASSERT_TRUE(waitFor([&] { return (picker = dynamic_cast<SetImageFormatViewController*>(topMost())) && !picker->isBeingPresented(); }))
        << screens().toStdString();
    // Builds what is expected from the ticks as they are at the time of the call. With JPG ticked
    // it expects "checked" of the JPG row and "not checked" of the PNG row; after PNG is tapped
    // the same call gives the reverse.
    const auto formats = [&] {
        QList<ExpectedState> expected;
        for (ImageSettingView* row : {picker->jpgImageSettingView(), picker->pngImageSettingView()}) {
            // isVisibleTo asks whether the tick would show if its row did, so the answer does not
            // hang on whether the views around the row are visible.
            const bool ticked = row->trailingImageView()->isVisibleTo(row);
            expected << ExpectedState::check(row, row->titleLabel()->text() + (ticked ? QStringLiteral(" (ticked)") : QString()), ticked);
        }
        return expected;
    };
    const ScreenReaderTree before = readScreen(QStringLiteral("format picker"), formats);
    for (ImageSettingView* row : {picker->jpgImageSettingView(), picker->pngImageSettingView()}) {
        const AccessibleObject* read = before.find(row);
        ASSERT_TRUE(read);
        // The states are compared through formats; the role is checked apart from them, as a check
        // box could carry the same checked state without telling that the two rows exclude each
        // other.
        EXPECT_EQ(read->role, QStringLiteral("radio button")) << read->describe().toStdString();
    }
    // Tapping both rows in turn moves the choice at least once, whichever was ticked at first.
    // From JPG, the first tap keeps it and the second moves it to PNG; from PNG, it moves to JPG
    // and back.
    for (ImageSettingView* chosen : {picker->jpgImageSettingView(), picker->pngImageSettingView()}) {
        ASSERT_TRUE(KitDriver::tap(chosen)) << KitDriver::failureReason().toStdString();
        // formats takes the tick as its truth, so a read made before the tick has moved would
        // compare the old choice with itself.
        ASSERT_TRUE(waitFor([&] { return chosen->trailingImageView()->isVisibleTo(chosen); }));
        readScreen(QStringLiteral("format picker, %1 chosen").arg(chosen->titleLabel()->text()), formats);
    }
}

TEST_F(ChoicesScreenReader, TheFillEditorAndItsResultStrip)
{
    ASSERT_NO_FATAL_FAILURE(startAsReturningUser());
    ASSERT_TRUE(openTool(1)) << screens().toStdString();
    ASSERT_TRUE(openFirstSample({})) << screens().toStdString();
    auto* fill = waitForScreen<GenerativeFillViewController>();
    ASSERT_TRUE(fill && fill->inputImage) << screens().toStdString();
    ZoomableMaskView* maskView = fill->zoomingMaskView();
    // The picture has no usable rectangle until it is laid out, and the stroke drawn further down
    // takes its points from this rectangle.
    ASSERT_TRUE(waitFor([&] { return maskView->imageRect().width() > 10; }));
    readScreen(QStringLiteral("fill editor"));
    // Once its first hint has come and gone, the hint is read nowhere, nor names the screen.
    SnackBarView* hint = fill->snackBarView();
    // The text is awaited before the fading: a hint that has not come yet could pass for one that
    // has gone. The text must not be empty for the loop below either, since every name contains an
    // empty string.
    ASSERT_TRUE(waitFor([&] { return !hint->messageLabel()->text().isEmpty(); }));
    ASSERT_TRUE(waitFor([&] { return ViewAlpha::alpha(hint) <= 0.0; }));
    const ScreenReaderTree editor = readScreen(QStringLiteral("fill editor, its hint gone"));
    for (const AccessibleObject& object : editor.objects())
        EXPECT_FALSE(object.name.contains(hint->messageLabel()->text())) << object.describe().toStdString();

    // Tab onto Brush and Eraser: the chosen segment is what is said last, not the row around it.
    SpeechLog speech;
    SegmentedControl* tools = fill->photoEditorVC().segmentController();
    ASSERT_TRUE(tools && tools->isVisible());
    // The log is already listening when the focus moves. A fixed time is then let pass, instead of
    // waiting for a first utterance, because it is the last one that counts.
    tools->setFocus(Qt::TabFocusReason);
    runFor(0.5);
    QStringList focused;
    // Notices are left out, so that one said meanwhile can't be taken for the last focus.
    for (const Utterance& u : speech.said)
        if (u.kind == Utterance::Kind::Focus) focused << u.text;
    ASSERT_FALSE(focused.isEmpty()) << speech.transcript().toStdString();
    EXPECT_EQ(focused.last(), tools->titleForSegment(tools->selectedSegmentIndex())) << speech.transcript().toStdString();

    const QRectF shown = maskView->imageRect();
    // The stroke goes level through the middle, from 30 to 70 percent of the width, and so stays
    // on the picture at any size. With left at 100 and a width of 200 it runs from 160 to 240.
    ASSERT_TRUE(KitDriver::drag(maskView, QPointF(shown.left() + shown.width() * 0.3, shown.center().y()),
                                QPointF(shown.left() + shown.width() * 0.7, shown.center().y())))
        << KitDriver::failureReason().toStdString();
    PhotoEditorViewController& panel = fill->photoEditorVC();
    ASSERT_TRUE(KitDriver::tap(panel.textViewButton())) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(waitFor([&] {
        // hasPromptViewController is asked first, so the sheet is only reached for once it exists;
        // it must also have appeared in full before text is typed into it.
        return fill->hasPromptViewController() &&
               fill->promptViewController().appearanceState() == ViewController::AppearanceState::Appeared;
    }));
    PromptViewController& sheet = fill->promptViewController();
    ASSERT_TRUE(KitDriver::typeText(sheet.promptCustomTextView()->promptTextView(), QStringLiteral("a red kite")))
        << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(KitDriver::tap(sheet.doneButton())) << KitDriver::failureReason().toStdString();
    // The Generate button is on the panel under the sheet, so the sheet has to be gone before the
    // tap.
    ASSERT_TRUE(waitFor([&] { return !fill->presentedViewController(); }));
    // Taken before the tap, so that notices counts only what is said from Generate on.
    const qsizetype beforeResults = speech.said.size();
    ASSERT_TRUE(KitDriver::tap(panel.generateButton())) << KitDriver::failureReason().toStdString();
    auto* result = waitForScreen<SingleImageResultViewController>();
    ASSERT_TRUE(result) << screens().toStdString();
    ImageResultsViewController& strip = result->imageResultsVC();
    ASSERT_TRUE(waitFor([&] {
        int count = 0;
        // An entry can stand in the list before its picture has come, so filled entries are
        // counted and not the size of the list: three entries with two pictures give 2, and the
        // wait goes on.
        for (const auto& entry : result->loadedImages) count += entry.image ? 1 : 0;
        return count == 3 && topMost() == result;
    }));
    const auto chosen = [&] {
        // selectedImageIndex is read at each call, so the same callable expects item 0 chosen now
        // and item 1 after the tap below.
        return choices(strip.collectionView(), [&](const IndexPath& path) { return path.item == strip.selectedImageIndex; },
                       QStringLiteral("result"));
    };
    const ScreenReaderTree read = readScreen(QStringLiteral("fill result"), chosen);
    // The arrival is read once, by the picture that comes on show and chosen, and those that come
    // after it into the strip once, together, as the run ends; the thumbnails are list items,
    // whose selection a screen reader says; the big picture says which one it is.
    EXPECT_EQ(speech.notices(beforeResults), (QStringList{"Result 1 of 3", "2 more results"})) << speech.transcript(beforeResults).toStdString();
    for (CollectionViewCell* cell : strip.collectionView()->visibleCells())
        if (const AccessibleObject* thumbnail = read.find(cell)) EXPECT_EQ(thumbnail->role, QStringLiteral("list item")) << thumbnail->describe().toStdString();
    const AccessibleObject* big = read.find(result->previewImageResultComponentView()->primaryImageView());
    ASSERT_TRUE(big) << read.dump().toStdString();
    EXPECT_EQ(big->description, QStringLiteral("Result 1 of 3")) << big->describe().toStdString();
    // Items count from zero, so item 1 is the second thumbnail, the one told as 2 of 3.
    CollectionViewCell* second = strip.collectionView()->cellForItem(IndexPath::forItem(1));
    ASSERT_TRUE(second);
    ASSERT_TRUE(KitDriver::tap(second)) << KitDriver::failureReason().toStdString();
    // The expected choice comes from this index; read too early, it would still name the first
    // picture.
    ASSERT_TRUE(waitFor([&] { return strip.selectedImageIndex == 1; }));
    readScreen(QStringLiteral("fill result, the second chosen"), chosen);
}

TEST_F(ChoicesScreenReader, TheHistoryTellsItsRowsApart)
{
    ASSERT_NO_FATAL_FAILURE(startAsReturningUser());
    auto* home = dynamic_cast<TextToImageBaseViewController*>(topMost());
    ASSERT_TRUE(home) << screens().toStdString();
    TTISingleViewController* input = home->ttiSingleViewController();

    // The saved negative prompts, rows of their own text; picking one goes back to the sheet.
    KeyboardFocus::scrollIntoView(input->advanceSettingView());
    ASSERT_TRUE(KitDriver::tap(input->advanceSettingView())) << KitDriver::failureReason().toStdString();
    auto* sheet = waitForScreen<TTIAdvanceFeatureViewController>();
    ASSERT_TRUE(sheet) << screens().toStdString();
    NegativePromptView* negative = sheet->negativePromptView();
    // Two texts are saved so that the list has two rows to tell apart.
    for (const QString& text : {QStringLiteral("blurry, low contrast"), QStringLiteral("text, watermark")}) {
        ASSERT_TRUE(KitDriver::typeText(negative->textView(), text));
        ASSERT_TRUE(KitDriver::tap(negative->bookmarkBtn())) << KitDriver::failureReason().toStdString();
        ASSERT_TRUE(KitDriver::tap(negative->clearBtn())) << KitDriver::failureReason().toStdString();
        // The field has to be empty before the next round types, or the second text could be
        // joined to the first.
        ASSERT_TRUE(waitFor([&] { return negative->text().isEmpty() && KitDriver::isTappable(negative->myListBtn()); }));
    }
    ASSERT_TRUE(KitDriver::tap(negative->myListBtn())) << KitDriver::failureReason().toStdString();
    auto* list = waitForScreen<NegativePromptHistoryViewController>();
    ASSERT_TRUE(list && waitFor([&] { return list->negativePromptTableView()->visibleCells().size() >= 2 && !list->isBeingPresented(); }))
        << screens().toStdString();
    readScreen(QStringLiteral("saved negative prompts"));
    ASSERT_TRUE(KitDriver::tap(list->negativePromptTableView()->visibleCells().first())) << KitDriver::failureReason().toStdString();
    // The last round left the field empty, so text in it now can only have come from the picked
    // row.
    ASSERT_TRUE(waitFor([&] { return topMost() == sheet && !negative->text().isEmpty(); })) << screens().toStdString();
    ASSERT_TRUE(KitDriver::dragGrabber(&window(), 700)) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(waitFor([&] { return topMost() == home; })) << screens().toStdString();

    PromptCustomTextView* box = input->promptView();
    // The prompt left in the box goes by its cross, and the writing ends with Escape: the box is
    // then idle, with the history's button.
    const auto clearTheBox = [&] {
        ASSERT_TRUE(KitDriver::tap(box->promptTextView())) << KitDriver::failureReason().toStdString();
        ASSERT_TRUE(waitFor([&] { return KitDriver::isTappable(KitDriver::findWidget(box, QStringLiteral("cleaBtn"))); }));
        ASSERT_TRUE(KitDriver::tap(box, QStringLiteral("cleaBtn"))) << KitDriver::failureReason().toStdString();
        ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Escape));
        ASSERT_TRUE(waitFor([&] { return KitDriver::isTappable(box->historyIcon()); })) << screens().toStdString();
    };
    // Each round leaves one prompt in the history, and two are needed to tell rows apart. A round
    // ends at home with an idle box, which is where the next one begins.
    for (const QString& prompt : {QStringLiteral("a lighthouse in a winter storm"), QStringLiteral("a red kite over the dunes")}) {
        KeyboardFocus::scrollIntoView(box);
        TTIResultViewController* result = generateFromHome(prompt);
        ASSERT_TRUE(result && result->navigationController()) << KitDriver::failureReason().toStdString() << screens().toStdString();
        result->navigationController()->popToRootViewController(false);
        ASSERT_TRUE(waitFor([&] { return topMost() == home; })) << screens().toStdString();
        // A failed ASSERT inside the lambda returns from the lambda alone; this wrapper makes the
        // test stop there as well.
        ASSERT_NO_FATAL_FAILURE(clearTheBox());
    }
    ASSERT_TRUE(KitDriver::tap(box->historyIcon())) << KitDriver::failureReason().toStdString();
    auto* history = waitForScreen<PromptHistoryViewController>();
    ASSERT_TRUE(history) << screens().toStdString();
    // Both rows must be laid out and the screen settled, or the read could miss a row.
    ASSERT_TRUE(waitFor([&] { return history->historyListTableView()->visibleCells().size() >= 2 && !history->isBeingPresented(); }))
        << screens().toStdString();
    // Every row's Delete and Copy prompt, each told by its own prompt.
    readScreen(QStringLiteral("prompt history"));
}

} // namespace

// The tools as a screen reader reads them: the tools tab, the fill and outpaint homes with their
// samples, the fill editor with its prompt sheet and its results, the outpaint editor with its
// ratio chosen, the photo lab with its sources, its stock photos and its crop step, the remix
// with its picture and its result, and batch upscale's picker with its choices and its results.
#include "features/blocks/prompt/PromptCustomTextView.h"
#include "features/blocks/prompt/PromptTextView.h"
#include "features/blocks/prompt/PromptViewController.h"
#include "features/blocks/single_result/SingleImageResultViewController.h"
#include "features/roads/crop_outpaint/crop/CropViewController.h"
#include "features/roads/crop_outpaint/uncrop/AspectRatioSelectionViewController.h"
#include "features/roads/crop_outpaint/uncrop/OutpaintViewController.h"
#include "features/roads/face/batch/BatchUpscaleResultsViewController.h"
#include "features/roads/face/batch/BatchUpscaleViewController.h"
#include "features/blocks/image_import/ImageImportView.h"
#include "features/roads/inpainting/fill/GenerativeFillViewController.h"
#include "features/roads/inpainting/fill/PhotoEditorViewController.h"
#include "features/roads/inpainting/home/GenerativeFillHomeViewController.h"
#include "features/roads/inpainting/mask/ZoomableMaskView.h"
#include "features/roads/onboarding/tools/ToolsViewController.h"
#include "features/roads/remix/input/IRSingleViewController.h"
#include "features/roads/remix/input/ImageRemixBaseViewController.h"
#include "features/roads/remix/result/IRResultViewController.h"
#include "features/roads/sources/photolab/GalleryViewController.h"
#include "features/roads/sources/web/SearchComponent.h"
#include "features/roads/sources/web/UnsplashViewController.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/base/IndexPath.h"
#include "platform/kit/controllers/Window.h"
#include "platform/photos/PhotoLibrary.h"
#include "tests/app/screen_reader/ScreenReaderRoad.h"
#include "tests/platform/photos/PictureFiles.h"
#include "tests/support/KitDriver.h"
#include "ui/controls/GenerateButtonView.h"
#include "ui/photolab/PhotoPickerViewController.h"
#include "ui/views/EmptyBackgroundConfigurableCollectionView.h"

#include <algorithm>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Fixture for the tools: a returning user's start with two photos in the library, and helpers that
// take a test through a tool's home and the photo picker. The tests share its waits, so each
// reading is made of a screen that has its content.
class ToolsScreenReader : public ScreenReaderRoad {
protected:
    void SetUp() override
    {
        ScreenReaderRoad::SetUp();
        // A failed start ends SetUp here, before photos are written for an app that is not
        // running.
        ASSERT_NO_FATAL_FAILURE(startAsReturningUser());
        // Two pictures of different colour, with red at 40 for photo0 and 160 for photo1.
        // libraryPicker waits for exactly this many, so a change of the count must be made there
        // too.
        for (int i = 0; i < 2; ++i)
            PictureFiles::write(PhotoLibrary::shared().rootPath() + QStringLiteral("/photo%1.jpg").arg(i),
                                PictureFiles::jpeg(PictureFiles::marked({320, 240}, QColor(40 + 120 * i, 120, 60))));
    }

    // The tool's home once its samples are in, read, and its first sample opened.
    void readToolHome(qint64 featureId, const QString& where)
    {
        ASSERT_TRUE(openTool(featureId)) << screens().toStdString();
        // The home is awaited by this one type, so the helper serves only tools whose home is this
        // controller, as the fill and outpaint tests use it.
        auto* home = waitForScreen<GenerativeFillHomeViewController>();
        ASSERT_TRUE(home) << screens().toStdString();
        ASSERT_TRUE(waitFor([&] {
            // Layout is asked for within each poll, so the one that succeeds leaves the collection
            // laid out for the reading.
            home->collectionView()->layoutIfNeeded();
            // The samples are looked for in section 1, so there must be two sections before its
            // items are counted; the order of the two tests keeps a missing section from being
            // asked.
            return home->collectionView()->numberOfSections() > 1 && home->collectionView()->numberOfItems(1) > 0;
        })) << where.toStdString() << ": no samples";
        readScreen(where);
        // Opened only after the home is read, since the sample's editor then takes its place on
        // top. The caller goes on by waiting for that editor.
        ASSERT_TRUE(openFirstSample(where)) << screens().toStdString();
    }

    // The library's picker once it lists the two photos.
    PhotoPickerViewController* libraryPicker()
    {
        auto* picker = waitForScreen<PhotoPickerViewController>();
        // Null both when no picker comes and when it never lists two photos, so a caller has one
        // pointer to assert on. The first test guards the wait from a null picker.
        if (!picker || !waitFor([&] { return !picker->isLoading() && picker->photoGrid()->numberOfItems(0) == 2; })) return nullptr;
        picker->photoGrid()->layoutIfNeeded();
        return picker;
    }

    // Each photo on show reads as chosen when the picker has it chosen.
    QList<ExpectedState> chosenPhotos(PhotoPickerViewController* picker)
    {
        // A cell is matched to the selection by its photo's path, not by its position there, so
        // the order of choosing does not matter. With photo 1 chosen, cell 1 is expected selected
        // and cell 0 not. The cell's item is used as an index into assets, so the two must run in
        // the same order.
        return choices(picker->photoGrid(), [picker](const IndexPath& path) {
            const auto& chosen = picker->selection();
            const QString photo = picker->assets().at(path.item).path;
            return std::any_of(chosen.begin(), chosen.end(), [&](const PhotoAsset& asset) { return asset.path == photo; });
        }, QStringLiteral("photo"));
    }
};

// The fill tool from end to end: each step leaves what the next needs, first a stroke on the
// picture, then a prompt, then a generate button that takes the press, then the results.
TEST_F(ToolsScreenReader, TheToolsTabTheFillHomeEditorPromptSheetAndResults)
{
    ASSERT_TRUE(KitDriver::tap(&window(), QStringLiteral("tabBarItem1"))) << KitDriver::failureReason().toStdString();
    auto* tools = waitForScreen<ToolsViewController>();
    // The tab's controller can be there before its tools are, so the reading waits for the list to
    // fill.
    ASSERT_TRUE(tools && waitFor([&] { return !tools->tools().isEmpty(); })) << screens().toStdString();
    readScreen(QStringLiteral("tools tab"));

    ASSERT_NO_FATAL_FAILURE(readToolHome(1, QStringLiteral("fill home")));
    auto* fill = waitForScreen<GenerativeFillViewController>();
    ASSERT_TRUE(fill) << screens().toStdString();
    ZoomableMaskView* mask = fill->zoomingMaskView();
    // The stroke is worked out from this rectangle, so it must have a real width first; before the
    // picture is laid out its centre would be no place on the picture.
    ASSERT_TRUE(waitFor([&] { return mask->imageRect().width() > 10; }));
    readScreen(QStringLiteral("fill editor"));
    const QRectF shown = mask->imageRect();
    // A level stroke 60 long through the middle: on a picture shown from (0, 0) to (200, 100) it
    // runs from (70, 50) to (130, 50).
    ASSERT_TRUE(KitDriver::drag(mask, shown.center() - QPointF(30, 0), shown.center() + QPointF(30, 0))) << KitDriver::failureReason().toStdString();

    PhotoEditorViewController& panel = fill->photoEditorVC();
    ASSERT_TRUE(KitDriver::tap(panel.textViewButton())) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(waitFor([&] {
        // Whether there is a sheet is asked before the sheet itself, which comes as a reference
        // and so cannot be tested for null. It must also have fully appeared before it is read and
        // typed into.
        return fill->hasPromptViewController() && fill->promptViewController().appearanceState() == ViewController::AppearanceState::Appeared;
    }));
    PromptViewController& sheet = fill->promptViewController();
    readScreen(QStringLiteral("fill prompt sheet"));
    ASSERT_TRUE(KitDriver::typeText(sheet.promptCustomTextView()->promptTextView(), QStringLiteral("a red kite")));
    ASSERT_TRUE(KitDriver::tap(sheet.doneButton())) << KitDriver::failureReason().toStdString();
    // The editor's panel takes presses again a while after the sheet has gone.
    ASSERT_TRUE(waitFor([&] { return !fill->presentedViewController() && KitDriver::isTappable(panel.generateButton()); }));
    readScreen(QStringLiteral("fill editor with a stroke and a prompt"),
               [&] { return QList{ExpectedState::lock(panel.generateButton(), QStringLiteral("Generate"), true)}; });

    ASSERT_TRUE(KitDriver::tap(panel.generateButton())) << KitDriver::failureReason().toStdString();
    auto* result = waitForScreen<SingleImageResultViewController>();
    ASSERT_TRUE(result && waitFor([&] {
        // Entries are counted only once their picture has loaded, so results still without one
        // keep the test waiting; exactly three pictures end it.
        return std::count_if(result->loadedImages.begin(), result->loadedImages.end(), [](const auto& entry) { return bool(entry.image); }) == 3;
    })) << screens().toStdString();
    readScreen(QStringLiteral("fill results"));
}

// Reads the outpaint editor twice, with the ratio it opens on and with another, to see that the
// selected state moves with the choice.
TEST_F(ToolsScreenReader, TheOutpaintHomeAndEditorWithItsRatioChosen)
{
    ASSERT_NO_FATAL_FAILURE(readToolHome(3, QStringLiteral("outpaint home")));
    auto* outpaint = waitForScreen<OutpaintViewController>();
    ASSERT_TRUE(outpaint) << screens().toStdString();
    AspectRatioSelectionViewController& ratios = outpaint->aspectRatioVC();
    // Compares each cell with the controller's index when the screen is read, not when the lambda
    // is made. After the tap below, item 2 is expected selected and the others not, with no change
    // to the lambda.
    const auto ratio = [&] {
        return choices(ratios.collectionView(), [&](const IndexPath& path) { return path.item == ratios.selectedAspectRatioIndex; },
                       QStringLiteral("aspect ratio"));
    };
    readScreen(QStringLiteral("outpaint editor"), ratio);
    ASSERT_TRUE(KitDriver::tapItem(ratios.collectionView(), IndexPath::forItem(2))) << KitDriver::failureReason().toStdString();
    // The second reading takes its expected states from this index, so it waits for the tap to
    // have moved it.
    ASSERT_TRUE(waitFor([&] { return ratios.selectedAspectRatioIndex == 2; }));
    readScreen(QStringLiteral("outpaint editor, another ratio"), ratio);
}

// Follows one picture from the remix home through the lab, the picker and the crop step back to
// the remix, and on to its result. The controllers stack up over the remix home, which stays the
// same object throughout.
TEST_F(ToolsScreenReader, ThePhotoLabItsPickerTheCropStepAndTheRemix)
{
    ASSERT_TRUE(openTool(4)) << screens().toStdString();
    auto* remixHome = waitForScreen<ImageRemixBaseViewController>();
    ASSERT_TRUE(remixHome) << screens().toStdString();
    readScreen(QStringLiteral("remix home"));
    ASSERT_TRUE(KitDriver::tap(remixHome->remixInput()->imageImportView()->uploadBtn())) << KitDriver::failureReason().toStdString();
    // The device's library button is the sign that the lab is in and takes presses; it is looked
    // up by name in each poll, as it is not there at first.
    ASSERT_TRUE(waitFor([&] { return KitDriver::isTappable(KitDriver::findWidget(&window(), "libraryButton")); })) << screens().toStdString();
    // The lab's image sources, the one shown selected: the device's, then the stock photos.
    auto* lab = waitForScreen<GalleryViewController>();
    ASSERT_TRUE(lab) << screens().toStdString();
    // The same lambda serves both sources: the cell at the lab's selectedIndex is expected
    // selected, whichever source that is by then.
    const auto sources = [lab, this] {
        return choices(lab->albumCollectionView(), [lab](const IndexPath& path) { return path.item == lab->selectedIndex; },
                       QStringLiteral("image source"));
    };
    readScreen(QStringLiteral("photo lab"), sources);
    ASSERT_TRUE(searchStockPhotos(*lab)) << KitDriver::failureReason().toStdString() << screens().toStdString();
    readScreen(QStringLiteral("photo lab, stock photos"), sources);
    // Back to the first source, since the library button belongs to the device's photos and the
    // search left the stock photos on show. The wait after it is for the button to take presses
    // again.
    ASSERT_TRUE(KitDriver::tapItem(lab->albumCollectionView(), IndexPath::forItem(0))) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(waitFor([&] { return KitDriver::isTappable(KitDriver::findWidget(&window(), "libraryButton")); })) << screens().toStdString();
    ASSERT_TRUE(KitDriver::tap(&window(), QStringLiteral("libraryButton"))) << KitDriver::failureReason().toStdString();
    PhotoPickerViewController* picker = libraryPicker();
    ASSERT_TRUE(picker) << screens().toStdString();
    readScreen(QStringLiteral("photo picker"));
    // One tap is enough here: the crop step is awaited straight after it, while the batch picker
    // below takes several photos and needs its add button.
    ASSERT_TRUE(KitDriver::tapItem(picker->photoGrid(), IndexPath::forItem(0))) << KitDriver::failureReason().toStdString();
    auto* crop = waitForScreen<CropViewController>();
    ASSERT_TRUE(crop && waitFor([&] { return !crop->isBeingPresented(); })) << screens().toStdString();
    readScreen(QStringLiteral("crop"));

    // Back on the remix with the picture, then its result.
    IRSingleViewController* remix = remixHome->remixInput();
    ASSERT_TRUE(KitDriver::tap(crop->nextButton())) << KitDriver::failureReason().toStdString();
    // Both are needed: the picture must have reached the remix's model, and the crop step, picker
    // and lab must be gone from the top, or the typing below would aim at a covered field.
    ASSERT_TRUE(waitFor([&] { return remix->viewModel.image().has_value() && topMost() == remixHome; })) << screens().toStdString();
    ASSERT_TRUE(KitDriver::typeText(remix->view(), QStringLiteral("promptTextView"), QStringLiteral("the same street in spring")));
    readScreen(QStringLiteral("remix with a picture"),
               [&] { return QList{ExpectedState::lock(remix->generateButtonView(), QStringLiteral("Generate"), true)}; });
    ASSERT_TRUE(KitDriver::tap(remix->generateButtonView())) << KitDriver::failureReason().toStdString();
    auto* result = waitForScreen<IRResultViewController>();
    // The result screen alone would not show that the edit was asked for, so the request must have
    // been received as well, and the screen must be the topmost when read.
    ASSERT_TRUE(result && waitFor([&] { return received(QStringLiteral("/v1/ornivel/ios/edits/remix")) && topMost() == result; }))
        << screens().toStdString();
    readScreen(QStringLiteral("remix result"));
}

// Takes two photos through the batch picker, reading it between the first choice and the second,
// when one cell is selected and the other is not.
TEST_F(ToolsScreenReader, BatchUpscaleItsChoicesAndItsResults)
{
    ASSERT_TRUE(openTool(5)) << screens().toStdString();
    auto* batch = waitForScreen<BatchUpscaleViewController>();
    ASSERT_TRUE(batch) << screens().toStdString();
    readScreen(QStringLiteral("batch upscale"));
    ASSERT_TRUE(KitDriver::tap(batch->view(), QStringLiteral("galleryButton"))) << KitDriver::failureReason().toStdString();
    PhotoPickerViewController* picker = libraryPicker();
    ASSERT_TRUE(picker) << screens().toStdString();
    // The second photo is chosen first, so a selected state that merely sat on the first cell
    // would not match the expected one.
    ASSERT_TRUE(KitDriver::tapItem(picker->photoGrid(), IndexPath::forItem(1))) << KitDriver::failureReason().toStdString();
    // The states are worked out when the screen is read, so they come from the picker's selection
    // after the tap.
    readScreen(QStringLiteral("batch picker, one chosen"), [&] { return chosenPhotos(picker); });
    ASSERT_TRUE(KitDriver::tapItem(picker->photoGrid(), IndexPath::forItem(0))) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(KitDriver::tap(picker->view(), QStringLiteral("addButton"))) << KitDriver::failureReason().toStdString();
    auto* results = waitForScreen<BatchUpscaleResultsViewController>();
    // One result for each of the two photos chosen, and the screen fully in, before it is read.
    ASSERT_TRUE(results && waitFor([&] { return results->resultantImages.size() == 2 && !results->isBeingPresented(); }))
        << screens().toStdString();
    readScreen(QStringLiteral("batch results"));
}

} // namespace

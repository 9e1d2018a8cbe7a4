// The crop screen through the kit's test driver, with a small fake of the photo lab as its delegate:
// ratios from the remote list, "Next" handing the crop on, the back rule, grid drags and pans
// reporting editing, screenshots of several ratios and of the dial, and the road from an opener
// through the lab's crop step back to the opener with the picture cropped.
#include "app/di/Resolver.h"
#include "data/config/GetCropAspectsProtocol.h"
#include "features/roads/crop_outpaint/crop/CropAspectCell.h"
#include "features/roads/crop_outpaint/crop/CropImageView.h"
#include "features/roads/crop_outpaint/crop/CropScreens.h"
#include "features/roads/crop_outpaint/crop/CropViewController.h"
#include "features/roads/crop_outpaint/crop/GridView.h"
#include "features/roads/crop_outpaint/crop/RotatingRoundDegreesView.h"
#include "features/roads/crop_outpaint/crop/RotatingRoundDegreesViewDelegate.h"
#include "features/roads/crop_outpaint/crop/cropConfirmViewController.h"
#include "platform/kit/views/ImageView.h"
#include "platform/di/Container.h"
#include "platform/kit/base/Animation.h"
#include "platform/kit/base/Appearance.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layers/LayerHost.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/views/ScrollModel.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controllers/Window.h"
#include "tests/features/roads/crop_outpaint/QuadrantPicture.h"
#include "tests/features/roads/crop_outpaint/ScenePicture.h"
#include "tests/support/EventLoop.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "tests/support/Screenshots.h"
#include "ui/analytics/AnalyticalManager.h"
#include "ui/home/HomeViewModel.h"
#include "ui/photolab/CropStepConfigurable.h"
#include "ui/photolab/CropViewControllerDelegate.h"
#include "ui/photolab/PhotoLabConfigurable.h"
#include "ui/photolab/PhotoLabDelegate.h"
#include "ui/photolab/PhotoLabOpening.h"
#include "platform/kit/views/Label.h"
#include "ui/style/UIColor.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// The getter returns whatever the test put in the list, copied on each call. An empty optional
// stands for no list having arrived, which is a different case from an empty list.
class FakeCropAspects : public GetCropAspectsProtocol {
public:
    std::optional<QList<CropAspect>> execute() const override { return list; }
    std::optional<QList<CropAspect>> list;
};

// The container is static, so it is built on the first call and reused by later ones. The cases
// object is a fresh local each time, so swapping its ratio reader changes nothing for the next
// test's view model.
std::shared_ptr<HomeViewModel> homeWith(std::optional<QList<CropAspect>> list)
{
    auto reader = std::make_shared<FakeCropAspects>();
    reader->list = std::move(list);
    // The program's own readers, but the crop ratios from the test.
    static const std::unique_ptr<Container> container = Resolver::makeContainer();
    RemoteConfigAllCases cases(*container);
    cases.getCropAspect = reader;
    return std::make_shared<HomeViewModel>(cases);
}

// Both parts are optional so that a test can leave either out: aspect(std::nullopt, "3:4") has a
// ratio but no id to select it by, and aspect(5, std::nullopt) the reverse.
CropAspect aspect(std::optional<qint64> id, std::optional<QString> ratio)
{
    CropAspect entry;
    entry.id = id;
    entry.ratio = std::move(ratio);
    return entry;
}

// The photo lab as far as its crop step sees it; it opens the step itself when it starts with a
// picture to crop, as the lab does.
class FakeLab : public NavigationController, public PhotoLabConfigurable, public CropViewControllerDelegate {
public:
    // The plain root controller is a placeholder. It is replaced by the crop step in
    // viewWillAppear or by the fixture's show().
    FakeLab() : NavigationController(std::make_shared<ViewController>()) {}

    std::optional<PhotoLabParent> photoLabParent() const override { return parent; }
    const std::optional<ImageDataset>& inputImageDataset() const override { return input; }
    std::optional<PhotoLabOutputType> outputType() const override { return type; }
    ImageDataset& outputImageDataset() override { return output; }
    // Called by the crop step when it is done. With an opener the lab is dismissed first and the
    // dataset delivered in the completion; without one, as under show(), only the counter moves,
    // and that is what the tests of "Next" read.
    void finishPhotoLab() override
    {
        ++finished;
        // The dataset and the receiver are copied to locals because the completion runs after the
        // dismissal, when the lab itself may be gone. The lambda therefore captures these two and
        // not this. The receiver is a raw pointer and has to outlive the dismissal.
        const ImageDataset dataset = output;
        PhotoLabDelegate* receiver = labDelegate;
        if (ViewController* opener = presentingViewController())
            opener->dismiss(true, [receiver, dataset] { if (receiver) receiver->photoLabDidFinish(dataset); });
    }
    // No mask step is opened. Each call leaves its animated flag in the list, so a test sees both
    // how often it was asked for and how.
    void showMaskingViewController(bool animated) override { maskingRequests << animated; }

    void setParentVC(std::optional<PhotoLabParent> p) override { parent = p; }
    void setInputImageDataset(std::optional<ImageDataset> dataset) override { input = std::move(dataset); }
    void setOutputType(std::optional<PhotoLabOutputType> t) override { type = t; }
    void setLabDelegate(PhotoLabDelegate* d) override { labDelegate = d; }
    void setImagePickingDelegate(ImagePickingDelegate*) override {}

    // The parent decides the name of the analytics event: with Remix the tests expect
    // Image_Remix_Crop_Apply, with inPaint they expect Inpainting_Crop_Apply. Changing this
    // default breaks the event checks.
    std::optional<PhotoLabParent> parent = PhotoLabParent::Remix;
    std::optional<ImageDataset> input;
    // With cropped, "Next" ends the lab through finishPhotoLab; a test that sets masked sees
    // showMaskingViewController called instead.
    std::optional<PhotoLabOutputType> type = PhotoLabOutputType::cropped;
    ImageDataset output;
    PhotoLabDelegate* labDelegate = nullptr;
    std::shared_ptr<HomeViewModel> home;
    int finished = 0;
    QList<bool> maskingRequests;

protected:
    // This is the route used when openPhotoLab starts the lab. The input has to be set before the
    // lab appears; show() sets none, so there the method returns early and the crop screen the
    // test installed stays in place.
    void viewWillAppear(bool animated) override
    {
        NavigationController::viewWillAppear(animated);
        // A controller can appear more than once. Without the flag a second appearance would reset
        // the output to the input and put a new crop step over the one in use.
        if (!input || m_opened) return;
        m_opened = true;
        // The output starts as a copy of the input, so the original picture is still in the
        // dataset the opener receives and the crop step has just its cropped picture to add.
        output = *input;
        auto step = Storyboard(kStoryboard).instantiate(kCropIdentifier);
        // The step is reached through its interface, as the lab would. A missing factory gives a
        // null step, the cast then gives null too, and the lab stays on its placeholder.
        auto* crop = dynamic_cast<CropStepConfigurable*>(step.get());
        if (!crop) return;
        if (auto* screen = dynamic_cast<CropViewController*>(step.get())) screen->setHomeViewModel(home);
        crop->setInputImage(output.original);
        crop->setDelegate(this);
        // This replaces the whole stack, so the crop step becomes the root and the placeholder is
        // not left beneath it to go back to.
        setViewControllers({step}, false);
    }

private:
    bool m_opened = false;
};

// The tests address these entries by row, so the order is part of their contract. Rows 1 and 8
// share id 2, row 9 has no id, and rows 3 to 7 hold texts that are malformed or have a zero in
// them. New entries belong at the end.
const QList<CropAspect> kAspects{aspect(1, "1:1"), aspect(2, "16:9"), aspect(3, "4:5"), aspect(4, " 4:5"),
                                  aspect(5, "0:1"),  aspect(6, "3:2:1"), aspect(7, "1:0"), aspect(8, "Free"),
                                  aspect(2, "9:9"),  aspect(std::nullopt, "3:4")};

// Each test gets a new window scope. show() builds the screen inside a fake lab with no opener, so
// finishing the lab dismisses nothing and the screen can still be inspected afterwards.
class CropScreenTest : public ::testing::Test {
protected:
    // The home view model, picture and delegate are set before the screen goes on the stack, the
    // same order FakeLab uses when it opens the step itself. Leaving out the list gives kAspects,
    // while passing std::nullopt explicitly gives no list.
    void show(const Image& picture, std::optional<QList<CropAspect>> list = kAspects)
    {
        lab = std::make_shared<FakeLab>();
        crop = std::make_shared<CropViewController>();
        crop->setHomeViewModel(homeWith(std::move(list)));
        crop->setInputImage(picture);
        crop->setDelegate(lab.get());
        lab->setViewControllers({crop}, false);
        scope.show(lab);
        // Pending layout has to run before a test reads the grid's frame, and the strip is then
        // laid out by force so that its cells exist to be tapped.
        QCoreApplication::processEvents();
        crop->aspectCollectionView()->layoutIfNeeded();
    }
    CropCanvasModel& canvas() { return crop->cropView()->model(); }

    // Members are destroyed in reverse order, so the test's references to the screen and the lab
    // go before the scope that holds the window.
    KitScope scope;
    std::shared_ptr<FakeLab> lab;
    std::shared_ptr<CropViewController> crop;
};

TEST_F(CropScreenTest, RatiosFromTheRemoteListApplyWhenTheyParseAndOnlyHighlightWhenNot)
{
    show(Image(scenePicture(1200, 800)));
    EXPECT_DOUBLE_EQ(crop->cropView()->aspectRatio(), 1) << "the screen starts square";
    const QRectF grid = canvas().gridFrame();
    EXPECT_NEAR(grid.width(), grid.height(), 1e-9);
    EXPECT_EQ(crop->aspectCollectionView()->numberOfItems(0), kAspects.size());

    // The expected ratio is the one in force after the tap, not the one the entry spells, since a
    // tap on an unusable entry leaves the previous ratio.
    struct Row { int row; double ratio; };
    // The rows are tapped in this order on one screen, so each result depends on the one before.
    // Row 5, "3:2:1", gives 3, its first number over its last; rows 6 and 7 then keep that 3. Row
    // 4 comes last and gives 0, the value of an unlocked grid.
    const Row table[] = {
        {1, 16.0 / 9}, {2, 0.8}, {3, 0.8}, // " 4:5" changes nothing
        {5, 3},        {6, 3},   // "1:0" is no ratio
        {7, 3},        {0, 1},   // "Free" is a word
        {4, 0},        // "0:1" frees the grid
    };
    for (const Row& row : table) {
        ASSERT_TRUE(KitDriver::tapItem(crop->aspectCollectionView(), IndexPath{0, row.row})) << KitDriver::failureReason().toStdString();
        EXPECT_NEAR(crop->cropView()->aspectRatio(), row.ratio, 1e-6) << "row " << row.row;
        // The selection follows the tap even where the ratio does not: row 7 is selected while the
        // ratio stays 3.
        EXPECT_EQ(crop->selectedAspectID, kAspects[row.row].id);
    }

    // Two entries share id 2: both are highlighted, the first one's ratio applies.
    crop->selectAspect(8);
    // Had row 8's own text been used, "9:9" would give 1. The expected 1.78 shows that the ratio
    // is looked up by id and that the first match, row 1, wins.
    EXPECT_NEAR(crop->cropView()->aspectRatio(), 16.0 / 9, 1e-6);
    crop->aspectCollectionView()->layoutIfNeeded();
    // A row outside the visible strip may have no cell, so it is scrolled into view without
    // animation and laid out before the cell is asked for. A missing cell counts as not
    // highlighted.
    auto highlighted = [&](int row) {
        crop->aspectCollectionView()->scrollToItem(IndexPath{0, row}, CollectionView::ScrollPosition::CenteredHorizontally, false);
        crop->aspectCollectionView()->layoutIfNeeded();
        auto* cell = qobject_cast<CropAspectCell*>(crop->aspectCollectionView()->cellForItem(IndexPath{0, row}));
        return cell && cell->aspectLabel()->textColor() == UIColor::orNeutral(UIColor::onSurfaceHighest());
    };
    EXPECT_TRUE(highlighted(1));
    EXPECT_TRUE(highlighted(8));
    EXPECT_FALSE(highlighted(0));
    // The chosen ratio is told from the others by more than its ground (1.3:1 in dark): an outline
    // in the primary colour.
    auto outline = [&](int row) {
        crop->aspectCollectionView()->scrollToItem(IndexPath{0, row}, CollectionView::ScrollPosition::CenteredHorizontally, false);
        crop->aspectCollectionView()->layoutIfNeeded();
        QWidget* cell = crop->aspectCollectionView()->cellForItem(IndexPath{0, row});
        QWidget* back = cell ? cell->findChild<QWidget*>(QStringLiteral("aspectBackground")) : nullptr;
        // The fallback is -1 and not 0, so a missing cell or background cannot pass for an entry
        // without an outline in the check of row 0.
        return back ? LayerHost::of(back).backLayer().borderWidth() : -1.0;
    };
    EXPECT_GT(outline(8), 0.0);
    EXPECT_EQ(outline(0), 0.0);
    // The entry without id is highlighted only once it is chosen.
    EXPECT_FALSE(highlighted(9));
    // Choosing this entry makes the selected id empty, which matches the entry's own empty id.
    // Until here the selected id was 2, so the row did not match.
    crop->selectAspect(9);
    crop->aspectCollectionView()->layoutIfNeeded();
    EXPECT_TRUE(highlighted(9));
}

// The labels depend on the parsed ratio, not just on the text: a ratio of zero or below reads
// "Free", and a text that gives no ratio is shown as it is.
TEST_F(CropScreenTest, AnEntryThatFreesTheGridReadsFreeTheOthersTheirText)
{
    show(Image(scenePicture(1200, 800)), QList<CropAspect>{aspect(0, "0:1"), aspect(1, "-2:3"), aspect(2, "16:9"), aspect(3, "1:0"),
                                                            aspect(4, "Free"), aspect(5, std::nullopt)});
    // The index is the row. "0:1" gives 0 and "-2:3" a negative ratio, so both read "Free"; "1:0"
    // gives none and keeps its text; the word "Free" passes through unchanged, and an entry
    // without text reads empty.
    const QString labels[] = {"Free", "Free", "16:9", "1:0", "Free", ""};
    for (int row = 0; row < int(std::size(labels)); ++row) {
        crop->aspectCollectionView()->scrollToItem(IndexPath{0, row}, CollectionView::ScrollPosition::CenteredHorizontally, false);
        crop->aspectCollectionView()->layoutIfNeeded();
        auto* cell = qobject_cast<CropAspectCell*>(crop->aspectCollectionView()->cellForItem(IndexPath{0, row}));
        // An assertion and not an expectation, because the next line dereferences the cell.
        ASSERT_TRUE(cell) << "row " << row;
        EXPECT_EQ(cell->aspectLabel()->text(), labels[row]) << "row " << row;
    }
}

// Without a list there is nothing to select, so the square lock has to come from the screen itself
// and not from the first entry, "1:1".
TEST_F(CropScreenTest, NoListLeavesTheCollectionEmptyAndTheCropSquare)
{
    show(Image(scenePicture(600, 400)), std::nullopt);
    EXPECT_EQ(crop->aspectCollectionView()->numberOfItems(0), 0);
    EXPECT_DOUBLE_EQ(crop->cropView()->aspectRatio(), 1);
}

TEST_F(CropScreenTest, NextHandsTheCropToTheLabAndIsIgnoredWhileEditing)
{
    show(Image(quadrantPicture(800, 800)));
    AnalyticalManager& analytics = AnalyticalManager::shared();

    // While the user edits, "Next" only logs.
    canvas().touchesBegan();
    EXPECT_FALSE(crop->isApplyEnabled);
    ASSERT_TRUE(KitDriver::tap(crop->nextButton())) << KitDriver::failureReason().toStdString();
    EXPECT_EQ(lab->finished, 0);
    EXPECT_FALSE(lab->output.cropped);
    // The event is sent even for the tap that was ignored, so logging comes before the check
    // whether the crop may be applied.
    EXPECT_TRUE(analytics.sentEvents().contains(QStringLiteral("Image_Remix_Crop_Apply")));
    canvas().touchesEnded();
    EXPECT_TRUE(crop->isApplyEnabled);

    ASSERT_TRUE(KitDriver::tap(crop->nextButton())) << KitDriver::failureReason().toStdString();
    EXPECT_EQ(lab->finished, 1);
    ASSERT_TRUE(lab->output.cropped);
    // The size is in the picture's pixels, not in points on the screen. The picture is as square
    // as the starting grid, so the grid covers it whole and nothing is cut or scaled.
    EXPECT_EQ(lab->output.cropped->pixelSize(), QSize(800, 800)) << "the whole square picture, at its own resolution";

    // Any other output goes on to the mask step.
    lab->type = PhotoLabOutputType::masked;
    ASSERT_TRUE(KitDriver::tap(crop->nextButton()));
    // One entry means one request, and its value true means the step was asked for with animation.
    EXPECT_EQ(lab->maskingRequests, QList<bool>{true});
    // "Next" has been tapped three times by now, and the event is still counted once.
    EXPECT_EQ(analytics.sentEvents().count(QStringLiteral("Image_Remix_Crop_Apply")), 1) << "once per run";
}

TEST_F(CropScreenTest, BackPopsAfterTheGalleryAndDismissesWhenTheLabStartedHere)
{
    show(Image(scenePicture(600, 400)));
    // A second controller goes below the crop screen, as when the picture was chosen in the lab's
    // gallery. That gives the back button something to pop to.
    lab->setViewControllers({std::make_shared<ViewController>(), crop}, false);
    QCoreApplication::processEvents();
    crop->didTapOnBackButton();
    // The pop need not be finished when the button handler returns, so the stack is polled through
    // the event loop.
    ASSERT_TRUE(runUntil([&] { return lab->viewControllers().size() == 1; }));
}

TEST_F(CropScreenTest, ABorderDragResizesTheGridAndAPanInsideReportsEditingToTheScreen)
{
    show(Image(scenePicture(1200, 800)));
    CropImageView* view = crop->cropView();
    const QRectF grid = canvas().gridFrame();
    // The drag begins 5 points inside the right border: near enough to take hold of the edge,
    // where a touch in the middle would pan the picture instead.
    const QPointF edge(grid.right() - 5, grid.center().y());
    // The drag moves the scope's clock along with its 8 steps, so time-based behaviour runs on
    // test time and not on real time.
    ASSERT_TRUE(KitDriver::drag(view, edge, edge - QPointF(120, 0), 8, &scope.clock())) << KitDriver::failureReason().toStdString();
    const QRectF dragged = canvas().gridFrame();
    EXPECT_NEAR(dragged.width(), grid.width() - 120, 6);
    EXPECT_NEAR(dragged.width(), dragged.height(), 1e-9) << "the square lock holds";
    EXPECT_TRUE(crop->isApplyEnabled) << "the drag has ended";
    EXPECT_TRUE(canvas().hasPendingRefit());
    // The refit is due one second after the edit ends, so 1.1 seconds takes the clock just past
    // it. Reading the grid earlier would give the dragged size.
    scope.advance(1.1);
    EXPECT_EQ(canvas().gridFrame(), grid) << "a second later the grid grows back to the largest square";

    const QPointF middle = canvas().gridFrame().center();
    const double offsetBefore = view->scrollModel().contentOffset().x();
    bool sawEditing = false;
    // The signal is recorded because by the time the drag returns editing is over again, and
    // isApplyEnabled would no longer show that it happened.
    QObject::connect(&canvas(), &CropCanvasModel::didBeginEditing, [&] { sawEditing = true; });
    ASSERT_TRUE(KitDriver::drag(view, middle, middle + QPointF(-60, 0), 8, &scope.clock()));
    EXPECT_TRUE(sawEditing);
    EXPECT_EQ(canvas().gridFrame(), grid) << "a drag in the middle leaves the grid";
    EXPECT_NE(view->scrollModel().contentOffset().x(), offsetBefore) << "and pans the picture";
}

// The keyboard alone: Tab to the canvas, Ctrl and the arrows narrow the square from its right
// edge, the arrows move it over the picture to the right-hand half, Tab and Return hand the crop
// on: green above white, at the picture's own resolution.
TEST_F(CropScreenTest, TheKeysAloneNarrowAndMoveTheGridAndNextHandsOnWhatItCovers)
{
    show(Image(quadrantPicture(800, 800)));
    // Qt reports a focus widget just for the active window, so without this the Tab walk below
    // could not see where the focus is.
    scope.activate();
    CropImageView* view = crop->cropView();
    // Presses Tab until the target has the focus and presses nothing if it already does. The limit
    // of 30 keeps a target outside the tab order from looping for ever.
    const auto tabTo = [&](QWidget* target) {
        for (int presses = 0; presses < 30 && QApplication::focusWidget() != target; ++presses)
            if (!KitDriver::pressKey(&scope.window(), Qt::Key_Tab)) return false;
        return QApplication::focusWidget() == target;
    };
    const auto keys = [&](Qt::Key key, int times, Qt::KeyboardModifiers modifiers) {
        for (int i = 0; i < times; ++i)
            if (!KitDriver::pressKey(&scope.window(), key, modifiers)) return false;
        return true;
    };
    ASSERT_TRUE(tabTo(view)) << "Tab reaches the crop canvas";
    QAccessibleInterface* canvasReader = QAccessible::queryAccessibleInterface(view);
    ASSERT_TRUE(canvasReader);
    EXPECT_EQ(canvasReader->role(), QAccessible::Canvas);
    EXPECT_TRUE(canvasReader->text(QAccessible::Description).contains("Ctrl")) << "it says how to move and resize";

    const QRectF whole = canvas().gridFrame();
    // With Shift one press moves the edge 32 points, so five presses take 160 points off the
    // width.
    ASSERT_TRUE(keys(Qt::Key_Left, 5, Qt::ControlModifier | Qt::ShiftModifier));
    const QRectF narrowed = canvas().gridFrame();
    EXPECT_NEAR(narrowed.width(), whole.width() - 5 * 32, 1) << "the right edge came in";
    EXPECT_NEAR(narrowed.height(), narrowed.width(), 1e-6) << "the square lock holds";
    EXPECT_TRUE(canvas().hasPendingRefit()) << "an edit, re-fitted a second later";
    // Ten presses ask for 320 points, twice the 160 that narrowing freed, so the grid runs into
    // the picture's right edge and stops there. The samples below rely on that.
    ASSERT_TRUE(keys(Qt::Key_Right, 10, Qt::ShiftModifier));
    ASSERT_TRUE(keys(Qt::Key_Up, 1, Qt::NoModifier));
    EXPECT_EQ(canvas().gridFrame(), narrowed) << "moving leaves the grid's size";
    // The refit zooms the picture as it enlarges the grid, but the part under the grid stays the
    // same. That is why the handed-on size below is worked out from the frames before the refit.
    scope.advance(1.1);
    EXPECT_TRUE(crop->isApplyEnabled);
    const auto chosen = canvas().croppedImage();
    ASSERT_TRUE(chosen);

    ASSERT_TRUE(tabTo(crop->nextButton()));
    ASSERT_TRUE(KitDriver::pressKey(&scope.window(), Qt::Key_Return));
    ASSERT_TRUE(runUntil([&] { return lab->output.cropped.has_value(); }));
    const QImage handed = lab->output.cropped->bitmap();
    // The whole grid stands for the picture's 800 pixels. If it were 400 points wide and narrowed
    // to 240, the crop would be 800 * 240 / 400 = 480 pixels wide.
    EXPECT_NEAR(handed.width(), 800 * narrowed.width() / whole.width(), 4) << "at the picture's own resolution";
    EXPECT_NEAR(handed.width(), handed.height(), 1);
    // The samples lie a tenth of the way in from the corners, clear of the borders between the
    // quadrants. Both are in the right half, green above and white below.
    EXPECT_EQ(handed.pixelColor(int(handed.width() * 0.9), int(handed.height() * 0.1)), QColor(Qt::green)) << "up against the right edge";
    EXPECT_EQ(handed.pixelColor(int(handed.width() * 0.9), int(handed.height() * 0.9)), QColor(Qt::white));
}

// The first edit makes the dark blur over the picture outside the grid and fades it out at once.
TEST_F(CropScreenTest, TheFirstEditFadesTheBlurredBackdropOutOverTheAnimationsDuration)
{
    show(Image(scenePicture(1200, 800)));
    CropImageView* view = crop->cropView();
    const QRectF grid = canvas().gridFrame();
    // Halfway between the view's left side and the grid, at mid-height: a point that the dimming
    // and the blur cover and the grid does not.
    const QPoint outside(int(grid.left() / 2), int(grid.center().y()));
    // Grabbing renders the widget as it is at this moment, and qGray turns the pixel into one
    // number, so the fade can be compared without knowing the colours.
    const auto brightness = [&] { return qGray(view->grab().toImage().pixel(outside)); };
    EXPECT_FALSE(canvas().hasBlurLayer());
    const int plain = brightness();

    // The animation switch is global, so its state is kept and put back at the end. The checks in
    // between are expectations, which do not leave the test when they fail, so the restore is
    // still reached.
    const bool animations = Animation::areEnabled();
    Animation::setEnabled(true);
    canvas().touchesBegan();
    EXPECT_TRUE(canvas().hasBlurLayer());
    // Halfway through, the opacity is checked against wide bounds, 0.1 and 0.9, so the test does
    // not depend on the easing curve.
    scope.advance(CropCanvasModel::kDurationAnimation / 2);
    EXPECT_GT(canvas().blurAlpha(), 0.1);
    EXPECT_LT(canvas().blurAlpha(), 0.9);
    EXPECT_LT(brightness(), plain) << "half faded, the dark blur still covers the dimmed picture";
    // Together with the half before, this makes one and a half durations, so the fade has ended
    // and the pixel must be back at its first value.
    scope.advance(CropCanvasModel::kDurationAnimation);
    EXPECT_EQ(canvas().blurAlpha(), 0);
    EXPECT_EQ(brightness(), plain);
    canvas().touchesEnded();
    Animation::setEnabled(animations);
}

TEST_F(CropScreenTest, ResizingTheWindowKeepsTheGridOnTheSamePartOfThePictureAndNextHandsThatOn)
{
    show(Image(quadrantPicture(800, 800)));
    CropImageView* view = crop->cropView();
    // A smaller square over the left half, straddling red and blue.
    const QRectF grid = canvas().gridFrame();
    // Dragging the right edge in by half the width leaves a square of half the side, which stays
    // at the left and centred in height. It therefore covers parts of the red and blue quadrants.
    const QPointF edge(grid.right() - 5, grid.center().y());
    ASSERT_TRUE(KitDriver::drag(view, edge, edge - QPointF(grid.width() / 2, 0), 8, &scope.clock()))
        << KitDriver::failureReason().toStdString();
    // The crop taken before any resizing is the reference; what "Next" hands on after three window
    // sizes is compared with it.
    const auto chosen = canvas().croppedImage();
    ASSERT_TRUE(chosen);
    const QSize size = scope.window().size();
    // The window becomes smaller, then wider, then returns to its first size, so errors that add
    // up from one resize to the next would show in the final crop.
    for (const QSize resized : {QSize(size.width() - 120, size.height() - 200), QSize(size.width() + 300, size.height() - 100), size}) {
        scope.window().resize(resized);
        QCoreApplication::processEvents();
        EXPECT_TRUE(canvas().insetArea().contains(canvas().gridFrame())) << resized.width() << "x" << resized.height();
    }
    ASSERT_TRUE(KitDriver::tap(crop->nextButton())) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(lab->output.cropped);
    const QImage handed = lab->output.cropped->bitmap();
    const QImage expected = chosen->bitmap();
    // One pixel of tolerance allows for rounding, which is also why each sample below is scaled by
    // its own image's size and not by a shared one.
    EXPECT_NEAR(handed.width(), expected.width(), 1);
    EXPECT_NEAR(handed.height(), expected.height(), 1);
    // Red above blue, with no black band and nothing missing at the bottom.
    for (const QPointF f : {QPointF(0.05, 0.05), QPointF(0.95, 0.45), QPointF(0.05, 0.55), QPointF(0.95, 0.97), QPointF(0.5, 0.99)})
        EXPECT_EQ(handed.pixelColor(int(f.x() * (handed.width() - 1)), int(f.y() * (handed.height() - 1))),
                  expected.pixelColor(int(f.x() * (expected.width() - 1)), int(f.y() * (expected.height() - 1))))
            << f.x() << "," << f.y();
    EXPECT_EQ(handed.pixelColor(handed.width() / 2, handed.height() - 1), QColor(Qt::blue));
}

// The confirmation screen, made by its identifier as the lab's storyboard holds it.
TEST_F(CropScreenTest, TheConfirmationScreenFitsItsPictureDoneClosesTheLabAndMaskGoesBack)
{
    struct Fit { QSizeF picture; QSizeF expected; };
    const QSizeF main(300, 400);
    // Worked out for a 300 by 400 view: 900 by 600 has ratio 1.5, so the height is 300 / 1.5 =
    // 200; 600 by 900 takes the height 400, so the width is 400 / 1.5 = 266.67. The square takes
    // both sides of the view and so does not keep its shape.
    const Fit fits[] = {
        {{900, 600}, {300, 200}},   // wide: the main view's width
        {{600, 900}, {266.6666666666667, 400}}, // tall: its height
        {{500, 500}, {300, 400}},   // square: both, as they are
    };
    for (const Fit& fit : fits) {
        const auto size = cropConfirmViewController::fittedSize(fit.picture, main);
        ASSERT_TRUE(size);
        EXPECT_NEAR(size->width(), fit.expected.width(), 1e-9) << fit.picture.width();
        EXPECT_NEAR(size->height(), fit.expected.height(), 1e-9) << fit.picture.width();
    }
    EXPECT_FALSE(cropConfirmViewController::fittedSize(QSizeF(), main)) << "without a picture nothing changes";

    // The identifier resolves just after the screens are registered, so this has to come before
    // instantiate.
    registerCropScreens();
    auto screen = Storyboard(PhotoLabConfigurable::kStoryboard).instantiate<cropConfirmViewController>(QStringLiteral("cropConfirmViewController"));
    ASSERT_TRUE(screen);
    screen->imageView()->setImage(Image(scenePicture(900, 600)));
    // This local lab hides the fixture's member of the same name. It is a plain navigation
    // controller, presented by an opener so that Done has something to close.
    auto lab = std::make_shared<NavigationController>(std::make_shared<ViewController>());
    lab->pushViewController(screen, false);
    auto opener = std::make_shared<ViewController>();
    scope.show(opener);
    opener->present(lab, false);
    // The fit is computed from the main view's real size, so the test waits until the view is
    // loaded and visible before measuring.
    ASSERT_TRUE(runUntil([&] { return screen->isViewLoaded() && screen->view()->isVisible(); }));
    QCoreApplication::processEvents();
    const QSizeF page(screen->mainView()->size());
    // The 900 by 600 picture is wide, so it takes the page's full width, and its height is that
    // width over 1.5.
    EXPECT_NEAR(screen->imageWidth, page.width(), 1e-9);
    EXPECT_NEAR(screen->imageHeight, page.width() / 1.5, 1e-9);

    Button* done = screen->doneButton();
    ASSERT_TRUE(done);
    EXPECT_EQ(done->title(), QStringLiteral("Done"));
    EXPECT_FALSE(done->image().isNull()) << "the tick after the title";
    EXPECT_EQ(done->size(), QSize(110, 34));

    ASSERT_TRUE(KitDriver::tap(screen->doneButton())) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(runUntil([&] { return !opener->presentedViewController(); })) << "Done closes the lab";

    auto second = Storyboard(PhotoLabConfigurable::kStoryboard).instantiate<cropConfirmViewController>(QStringLiteral("cropConfirmViewController"));
    auto stack = std::make_shared<NavigationController>(std::make_shared<ViewController>());
    scope.show(stack);
    second->imageView()->setImage(Image(scenePicture(600, 900)));
    stack->pushViewController(second, false);
    QCoreApplication::processEvents();
    EXPECT_NEAR(second->imageHeight, second->mainView()->height(), 1e-9);
    // A window made smaller fits the picture afresh.
    scope.window().resize(scope.window().width(), scope.window().height() - 200);
    QCoreApplication::processEvents();
    EXPECT_NEAR(second->imageHeight, second->mainView()->height(), 1e-9);
    EXPECT_NEAR(second->imageWidth, second->mainView()->height() / 1.5, 1e-9);
    // The size of 2 is the root and this screen. Replace leaves both, and mask below then takes
    // the screen off and leaves 1.
    second->replace(nullptr);
    EXPECT_EQ(stack->viewControllers().size(), 2) << "replace does nothing";
    second->mask(nullptr);
    ASSERT_TRUE(runUntil([&] { return stack->viewControllers().size() == 1; })) << "mask goes back";
}

TEST_F(CropScreenTest, ScreenshotsOfSeveralRatiosInLightAndDark)
{
    for (UserInterfaceStyle style : {UserInterfaceStyle::Light, UserInterfaceStyle::Dark}) {
        scope.window().setOverrideUserInterfaceStyle(style);
        // The style is set on the window first and the whole screen is then built anew, so each
        // round starts from the same untouched state in its own colours.
        show(Image(scenePicture(1200, 800)));
        const QString look = style == UserInterfaceStyle::Dark ? "_dark" : "_light";
        // The numbers are rows of kAspects. Row 3 is passed over because " 4:5" does not apply as
        // a ratio; row 4 is "0:1", the entry that frees the grid.
        for (const auto& [row, name] : {std::pair{0, "square"}, {1, "16x9"}, {2, "4x5"}, {4, "free"}}) {
            crop->selectAspect(row);
            // The grid lines show while a finger rests on the picture.
            if (row == 4) canvas().touchesBegan();
            QCoreApplication::processEvents();
            crop->aspectCollectionView()->layoutIfNeeded();
            EXPECT_TRUE(Screenshots::keep(&scope.window(), QStringLiteral("crop_screen_%1%2").arg(name, look), "Crop"));
            if (row == 4) canvas().touchesEnded();
        }
    }
}

// Begin and end share one list so that their order can be checked. The angles go into another,
// since their number depends on how many steps the drag has.
class RecordingDialDelegate : public RotatingRoundDegreesViewDelegate {
public:
    void degreesViewDidBeginRotating(RotatingRoundDegreesView&) override { events << "begin"; }
    void degreesViewDidRotateTo(RotatingRoundDegreesView&, double d) override { degrees << d; }
    void degreesViewDidEndRotating(RotatingRoundDegreesView&) override { events << "end"; }
    QStringList events;
    QList<double> degrees;
};

TEST_F(CropScreenTest, TheDialTurnsWithTheFingerWithinItsRangeAndReportsOnlyDrags)
{
    show(Image(scenePicture(600, 400)));
    // The canvas's own dial, configured as the canvas does, on a dark strip of its own.
    RotatingRoundDegreesView* dial = crop->cropView()->degreesView();
    auto host = std::make_unique<QWidget>();
    host->setAutoFillBackground(true);
    QPalette palette = host->palette();
    palette.setColor(QPalette::Window, QColor(30, 30, 34));
    host->setPalette(palette);
    host->resize(300, 50);
    // The dial lives on the stack but has the host as its Qt parent. It has to be declared after
    // the host, so that it is destroyed first and leaves the parent; otherwise the host would try
    // to delete it.
    RotatingRoundDegreesView shown(host.get());
    shown.setGeometry(0, 0, 300, 50);
    shown.setRadius(dial->radius());
    shown.setCenterOffset(dial->centerOffset());
    shown.rangeMin = dial->rangeMin;
    shown.rangeMax = dial->rangeMax;
    RoundDegreesView* scale = shown.roundDegreesView();
    scale->setRotate(180);
    scale->setTextRotate(180);
    scale->setClockwise(false);
    scale->setMirror(true);
    scale->setBigDashColor(QColor(Qt::white));
    scale->setSmallDashColor(QColor(Qt::white));
    scale->setTextAttributes(RoundDegreesView::TextAttributes{QColor(Qt::white), std::nullopt});
    RecordingDialDelegate recorder;
    shown.setDelegate(&recorder);
    host->show();

    shown.setDegrees(12);
    EXPECT_TRUE(recorder.degrees.isEmpty()) << "set from outside: turned but not reported";
    EXPECT_TRUE(Screenshots::keep(host.get(), QStringLiteral("crop_dial_12")));

    // The scale's centre is 100 points above the strip: a drag along the strip turns it.
    ASSERT_TRUE(KitDriver::drag(&shown, {150, 40}, {60, 40}, 8, &scope.clock()));
    // Eight movements make one begin and one end: the pair frames the whole drag and not each
    // step.
    EXPECT_EQ(recorder.events, (QStringList{"begin", "end"}));
    ASSERT_FALSE(recorder.degrees.isEmpty());
    EXPECT_NE(shown.degrees(), 12);
    for (double d : recorder.degrees) {
        EXPECT_GE(d, -45);
        EXPECT_LE(d, 45);
    }
    // The end point lies 750 points to the left, far outside the strip, which asks for much more
    // than the range allows. The absolute value is compared, so the test does not depend on which
    // way the scale runs.
    ASSERT_TRUE(KitDriver::drag(&shown, {150, 40}, {-600, 40}, 8, &scope.clock()));
    EXPECT_DOUBLE_EQ(std::abs(shown.degrees()), 45) << "held at the range's end";
    shown.setDegrees(-20);
    EXPECT_TRUE(Screenshots::keep(host.get(), QStringLiteral("crop_dial_minus20")));
}

// An opener hands a picture to the lab, which opens its crop step; the user picks 16:9 and taps
// "Next"; the opener gets the picture cropped to 16:9 once the lab has gone.
class Opener : public ViewController, public PhotoLabDelegate {
public:
    // The dataset is a reference into the lab's completion, so a copy is kept. The optional also
    // tells the test when the delivery has happened.
    void photoLabDidFinish(const ImageDataset& dataset) override { received = dataset; }
    std::optional<ImageDataset> received;
};

TEST_F(CropScreenTest, APictureCroppedInTheLabReachesItsOpenerCropped)
{
    registerCropScreens();
    auto home = homeWith(kAspects);
    // Registering the fake under the lab's own identifier makes openPhotoLab create it. The view
    // model is captured by value, so the factory keeps it alive, and each call makes a new lab.
    Storyboard::registerFactory(PhotoLabConfigurable::kStoryboard, PhotoLabConfigurable::kIdentifier, [home] {
        auto fake = std::make_shared<FakeLab>();
        fake->home = home;
        return fake;
    });
    auto opener = std::make_shared<Opener>();
    scope.show(opener);
    const Image picture(scenePicture(1600, 1200));
    PhotoLabRequest request;
    request.parent = PhotoLabParent::inPaint;
    request.inputImageDataset = ImageDataset{picture, std::nullopt, std::nullopt};
    request.outputType = PhotoLabOutputType::cropped;
    request.labDelegate = opener.get();
    ASSERT_TRUE(openPhotoLab(*opener, request));

    CropViewController* screen = nullptr;
    // The assignment inside the condition is intended: polling ends once the topmost controller is
    // a crop screen, and the pointer from that last poll is kept.
    ASSERT_TRUE(runUntil([&] { return (screen = dynamic_cast<CropViewController*>(KitDriver::topMost(&scope.window()))); }));
    EXPECT_EQ(KitDriver::controllerStack(&scope.window()).last(), QStringLiteral("ornivel::CropViewController"));
    QCoreApplication::processEvents();
    screen->aspectCollectionView()->layoutIfNeeded();
    ASSERT_TRUE(KitDriver::tapItem(screen->aspectCollectionView(), IndexPath{0, 1})) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(KitDriver::tap(screen->nextButton())) << KitDriver::failureReason().toStdString();

    // The opener is told in the completion of the dismissal, so once the dataset is here the lab
    // must no longer be presented.
    ASSERT_TRUE(runUntil([&] { return opener->received.has_value(); }));
    EXPECT_FALSE(opener->presentedViewController()) << "the lab has gone";
    const ImageDataset& dataset = *opener->received;
    ASSERT_TRUE(dataset.original);
    EXPECT_TRUE(dataset.original->isSameObject(picture));
    ASSERT_TRUE(dataset.cropped);
    const QSize size = dataset.cropped->pixelSize();
    EXPECT_NEAR(double(size.width()) / size.height(), 16.0 / 9, 0.01);
    // The square the screen starts with zoomed the picture to its height; a wider grid keeps that
    // zoom, so the crop is the picture's middle at its own resolution.
    EXPECT_NEAR(size.width(), 1200, 2);
    EXPECT_TRUE(AnalyticalManager::shared().sentEvents().contains(QStringLiteral("Inpainting_Crop_Apply")));
    // The factories are global, so the fake is removed again and later tests do not get it in
    // place of the lab.
    Storyboard::unregisterFactory(PhotoLabConfigurable::kStoryboard, PhotoLabConfigurable::kIdentifier);
}

} // namespace

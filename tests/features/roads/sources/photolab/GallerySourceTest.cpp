/*
 * Follows pictures from files in the photo library's folder through the picker to the control or
 * delegate that asked for them. The fixture empties that folder before and after each test,
 * addPictures() writes files whose times decide the grid's order, and shownPicker() waits for a
 * filled grid. Two tests go through the photo lab's library button and check orientation, size and
 * logged events. The third uses the multi-image picker and covers a file that cannot be decoded, a
 * cancel and the navigation bar.
 */
#include "tests/features/roads/sources/photolab/PhotoLabFixture.h"

#include "features/roads/sources/photolab/GallerySourceViewController.h"
#include "features/roads/sources/photolab/MultiImagePickerViewController.h"
#include "features/blocks/controls/UnclipView.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/base/IndexPath.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/photos/PhotoLibrary.h"
#include "tests/platform/photos/PictureFiles.h"
#include "ui/analytics/AnalyticalManager.h"
#include "ui/photolab/PhotoPickerViewController.h"
#include "ui/views/EmptyBackgroundConfigurableCollectionView.h"

#include <QDir>
#include <QVBoxLayout>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// The Pictures folder of the test run, with pictures newest first in the order written.
class GallerySourceTest : public PhotoLabFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, and the library's root path is read after it.
        PhotoLabFixture::SetUp();
        pictures = PhotoLibrary::shared().rootPath();
        // Leftover files would take cells in the grid and shift the indexes that the tests tap.
        QDir(pictures).removeRecursively();
    }
    void TearDown() override
    {
        QDir(pictures).removeRecursively();
        PhotoLabFixture::TearDown();
    }

    // Files named in order, newest first: the first is the grid's first cell.
    void addPictures(const QList<QPair<QString, QByteArray>>& files)
    {
        // File 0 gets this time plus 1000 seconds, file 1 plus 999, and so on, so each is one
        // second older than the one before. Starting a day back keeps all of them in the past.
        const QDateTime base = QDateTime::currentDateTime().addDays(-1);
        for (int i = 0; i < files.size(); ++i)
            PictureFiles::write(pictures + "/" + files[i].first, files[i].second, base.addSecs(1000 - i));
    }

    // The picker the gallery source presented, once its grid is filled.
    PhotoPickerViewController* shownPicker()
    {
        // Returns null when no picker comes up, so callers check it. Loading and presentation must
        // both be over, and the grid is laid out at the end so that its cells can be tapped at
        // once.
        PhotoPickerViewController* picker = nullptr;
        runUntil([&] {
            picker = qobject_cast<PhotoPickerViewController*>(KitDriver::topMost(&scope.window()));
            return picker && !picker->isLoading() && !picker->isBeingPresented();
        });
        if (picker) picker->photoGrid()->layoutIfNeeded();
        return picker;
    }

    // Gives false at the first step that fails: no button, a tap that does not land, no picker, or
    // no such cell. It does not wait for the lab to close; callers do that with labGone().
    bool pickFromLibrary(PhotoLabNavController& lab, int item)
    {
        auto* button = KitDriver::find<Button>(lab.view(), "libraryButton");
        if (!button || !KitDriver::tap(button)) return false;
        PhotoPickerViewController* picker = shownPicker();
        return picker && KitDriver::tapItem(picker->photoGrid(), IndexPath::forItem(item));
    }

    QString pictures;
};

// The text-to-image home's reference-image control on a screen of its own.
class UnclipScreen : public ViewController {
public:
    // Null until the view has loaded, so a test checks the pointer before it uses the control.
    UnclipView* unclip = nullptr;

protected:
    void viewDidLoad() override
    {
        auto* column = new QVBoxLayout(view());
        column->setContentsMargins(16, 80, 16, 16);
        // Owned by the view as its Qt parent; the member only points to it.
        unclip = new UnclipView(view());
        column->addWidget(unclip);
        column->addStretch();
    }
};

} // namespace

TEST_F(GallerySourceTest, TheReferenceImageControlTakesAnUprightPictureFromTheLibrary)
{
    // Orientation 6 means a quarter turn clockwise for display: 400 x 300 becomes 300 x 400, and a
    // mark stored at the top left shows at the top right. The second file has JPEG bytes under a
    // .png name.
    addPictures({{"portrait.jpg", PictureFiles::jpeg(PictureFiles::marked({400, 300}), 6)},
                 {"other.png", PictureFiles::jpeg(PictureFiles::marked({50, 50}, Qt::green))}});
    auto screen = std::make_shared<UnclipScreen>();
    opener->present(screen, false);
    ASSERT_TRUE(runUntil([&] { return screen->unclip && screen->unclip->inActiveView()->isVisible(); }));
    // Taken before the lab opens; the whole list is compared afterwards, so an event of any name
    // would show.
    const QStringList eventsBefore = AnalyticalManager::shared().sentEvents();

    ASSERT_TRUE(KitDriver::tap(screen->unclip->inActiveView()));
    PhotoLabNavController* nav = nullptr;
    ASSERT_TRUE(runUntil([&] {
        nav = qobject_cast<PhotoLabNavController*>(screen->presentedViewController());
        return nav && !nav->isBeingPresented();
    }));
    EXPECT_EQ(nav->photoLabParent(), PhotoLabParent::unclip);
    EXPECT_EQ(nav->outputType(), PhotoLabOutputType::original);
    EXPECT_EQ(nav->modalPresentationStyle(), ModalPresentationStyle::OverFullScreen);

    ASSERT_TRUE(KitDriver::tap(KitDriver::find<Button>(nav->view(), "libraryButton")));
    PhotoPickerViewController* picker = shownPicker();
    ASSERT_NE(picker, nullptr);
    // Both thumbnails are awaited so that the screenshot shows the grid with its pictures.
    ASSERT_TRUE(runUntil([&] { return picker->hasThumbnail(picker->assets()[0]) && picker->hasThumbnail(picker->assets()[1]); }));
    shoot("photolab_library_grid");
    ASSERT_TRUE(KitDriver::tapItem(picker->photoGrid(), IndexPath::forItem(0)));

    // The lab must be gone and the control changed; either can come first, so one wait covers
    // both.
    ASSERT_TRUE(runUntil([&] { return screen->presentedViewController() == nullptr && screen->unclip->isUpdated(); }));
    const Image shown = screen->unclip->image;
    EXPECT_EQ(shown.pixelSize(), QSize(300, 400)) << "stored 400 x 300 with orientation 6";
    EXPECT_EQ(PictureFiles::markCorner(shown.oriented()), QString("TR"));
    EXPECT_EQ(AnalyticalManager::shared().sentEvents(), eventsBefore) << "the reference image logs no source event";
}

// Three picks and one cancel: the two picks for inpainting log their event once between them, the
// remix pick logs another, and the cancel logs none.
TEST_F(GallerySourceTest, PicksLogTheirFeaturesEventOnceAndACancelLogsNothing)
{
    addPictures({{"a.jpg", PictureFiles::jpeg(PictureFiles::marked({60, 40}))}});
    AnalyticalManager& analytics = AnalyticalManager::shared();

    PhotoLabNavController* nav = open({PhotoLabParent::inPaint, std::nullopt, PhotoLabOutputType::original});
    ASSERT_TRUE(KitDriver::tap(KitDriver::find<Button>(nav->view(), "libraryButton")));
    PhotoPickerViewController* picker = shownPicker();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(KitDriver::tap(picker->view(), "cancelButton"));
    ASSERT_TRUE(runUntil([&] { return nav->presentedViewController() == nullptr; }));
    EXPECT_FALSE(analytics.sentEvents().contains("Inpainting_Gallery"));
    EXPECT_EQ(opener->presentedViewController(), nav) << "the lab stays after a cancel";

    for (int run = 0; run < 2; ++run) {
        // The first round uses the lab that stayed open after the cancel; only the second has to
        // open a new one.
        if (run > 0) nav = open({PhotoLabParent::inPaint, std::nullopt, PhotoLabOutputType::original});
        ASSERT_TRUE(pickFromLibrary(*nav, 0));
        ASSERT_TRUE(labGone());
    }
    nav = open({PhotoLabParent::Remix, std::nullopt, PhotoLabOutputType::original});
    ASSERT_TRUE(pickFromLibrary(*nav, 0));
    ASSERT_TRUE(labGone());
    // The results can arrive after the lab has closed. The three are two for inpainting and one
    // for remix, which is the last, at index 2.
    ASSERT_TRUE(runUntil([&] { return opener->results.size() == 3; }));
    EXPECT_EQ(analytics.sentEvents().count("Inpainting_Gallery"), 1);
    EXPECT_EQ(analytics.sentEvents().count("Gallery"), 1);
    EXPECT_EQ(opener->results[2].original->pixelSize(), QSize(60, 40));
}

TEST_F(GallerySourceTest, TheMultiImagePickerDeliversTheLoadablePictures)
{
    // The broken file begins with the bytes of a JPEG but holds no picture. Its length is given as
    // 17: 3 bytes and 14 characters. The three good files have different sizes, so each can be
    // recognised later by size alone.
    addPictures({{"one.jpg", PictureFiles::jpeg(PictureFiles::marked({30, 20}))},
                 {"broken.jpg", QByteArray("\xff\xd8\xff not a picture", 17)},
                 {"two.png", PictureFiles::jpeg(PictureFiles::marked({20, 30}))},
                 {"three.jpg", PictureFiles::jpeg(PictureFiles::marked({40, 40}, Qt::yellow), 8)}});
    // Keeps every delivery as a list of its own, so an empty delivery can be told from none at
    // all.
    struct Receiver : QObject, MultiImagePickerViewControllerDelegate {
        void didPickImages(const QList<Image>& images) override { deliveries << images; }
        QList<QList<Image>> deliveries;
    } receiver;

    auto root = std::make_shared<ViewController>();
    auto navigation = std::make_shared<NavigationController>(root);
    // Hidden on purpose: the multi-image picker shows the bar while it is on the stack, and
    // popping it must hide the bar again.
    navigation->setNavigationBarHidden(true);
    opener->present(navigation, false);
    auto multi = std::make_shared<MultiImagePickerViewController>();
    multi->maxAssetsCount = 10;
    multi->setDelegate(&receiver);
    navigation->pushViewController(multi, false);
    ASSERT_TRUE(runUntil([&] { return !navigation->isNavigationBarHidden() && multi->galleryButton()->isVisible(); }));
    shoot("photolab_multi_picker");

    ASSERT_TRUE(KitDriver::tap(multi->galleryButton()));
    PhotoPickerViewController* picker = shownPicker();
    ASSERT_NE(picker, nullptr);
    // The picker's limit comes from maxAssetsCount, set before the screen was pushed.
    EXPECT_EQ(picker->configuration().selectionLimit, 10);
    // The broken file is selected too, so leaving it out happens at loading and not at selection.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(picker->toggleAsset(i));
    picker->finish();
    ASSERT_TRUE(runUntil([&] { return receiver.deliveries.size() == 1; }, 10000));
    ASSERT_EQ(receiver.deliveries[0].size(), 3) << "the unreadable file is left out";
    QList<QSize> sizes;
    for (const Image& image : receiver.deliveries[0]) sizes << image.pixelSize();
    // The order of delivery is not checked. With exactly three pictures and three different sizes,
    // finding each size is enough.
    for (const QSize& size : {QSize(30, 20), QSize(20, 30), QSize(40, 40)}) EXPECT_TRUE(sizes.contains(size));

    // The loader over the screen goes in the turn after the delivery.
    ASSERT_TRUE(runUntil([&] { return multi->galleryButton()->isEnabled(); }));
    ASSERT_TRUE(KitDriver::tap(multi->galleryButton())) << KitDriver::failureReason().toStdString();
    picker = shownPicker();
    ASSERT_NE(picker, nullptr);
    picker->cancel();
    // A cancel is delivered as well, as an empty list, so the receiver hears back either way.
    ASSERT_TRUE(runUntil([&] { return receiver.deliveries.size() == 2; }));
    EXPECT_TRUE(receiver.deliveries[1].isEmpty());

    navigation->popViewController(false);
    ASSERT_TRUE(runUntil([&] { return navigation->isNavigationBarHidden(); }));
}

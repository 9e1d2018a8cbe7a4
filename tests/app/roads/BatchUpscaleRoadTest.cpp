// Batch upscale from the tools tab: photos of the desktop's library picked in the photo picker go
// up as one archive, the enlarged pictures come back on the results screen, and Save all puts
// every one into the album.
#include "features/roads/face/batch/BatchUpscaleResultsViewController.h"
#include "features/roads/face/batch/BatchUpscaleViewController.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/base/IndexPath.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/controllers/Window.h"
#include "platform/photos/PhotoLibrary.h"
#include "tests/app/roads/RoadFixture.h"
#include "tests/platform/photos/PictureFiles.h"
#include "tests/support/KitDriver.h"
#include "ui/photolab/PhotoPickerViewController.h"
#include "ui/views/EmptyBackgroundConfigurableCollectionView.h"

#include <QDir>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Starts the app as a returning user and puts two small pictures into the photo library, so the
// picker has exactly the two items that the test waits for.
class BatchUpscaleRoad : public RoadFixture {
protected:
    void SetUp() override
    {
        RoadFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(startAsReturningUser());
        // Two colours make the two files different pictures, written as photo0.jpg and photo1.jpg.
        const QColor colours[] = {QColor(200, 40, 40), QColor(40, 160, 60)};
        for (int i = 0; i < 2; ++i)
            PictureFiles::write(PhotoLibrary::shared().rootPath() + QStringLiteral("/photo%1.jpg").arg(i),
                                PictureFiles::jpeg(PictureFiles::marked({320, 240}, colours[i])));
    }

    // Reads the folder anew on each call, so it can be polled. QDir lists nothing for a folder
    // that does not exist, so the count is 0 until the first picture is saved.
    static QStringList albumFiles()
    {
        return QDir(qEnvironmentVariable("XDG_PICTURES_DIR") + QStringLiteral("/Ornivel")).entryList(QDir::Files);
    }
};

TEST_F(BatchUpscaleRoad, PickedPhotosComeBackEnlargedAndAreAllSaved)
{
    ASSERT_TRUE(openTool(5)) << screens().toStdString();
    auto* batch = waitForScreen<BatchUpscaleViewController>();
    ASSERT_TRUE(batch) << screens().toStdString();

    ASSERT_TRUE(KitDriver::tap(batch->view(), QStringLiteral("galleryButton"))) << KitDriver::failureReason().toStdString();
    auto* picker = waitForScreen<PhotoPickerViewController>();
    // The null check comes first because the wait uses the picker. Both conditions matter: loading
    // must be over and both photos must be in the grid before any item is tapped.
    ASSERT_TRUE(picker && waitFor([&] { return !picker->isLoading() && picker->photoGrid()->numberOfItems(0) == 2; }))
        << screens().toStdString();
    // Lays the grid out now, so that the items have their places when the taps below look for
    // them.
    picker->photoGrid()->layoutIfNeeded();
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(KitDriver::tapItem(picker->photoGrid(), IndexPath::forItem(i))) << KitDriver::failureReason().toStdString();
    screenshot("batch_upscale_picker");
    ASSERT_TRUE(KitDriver::tap(picker->view(), QStringLiteral("addButton"))) << KitDriver::failureReason().toStdString();

    auto* results = waitForScreen<BatchUpscaleResultsViewController>();
    ASSERT_TRUE(results) << screens().toStdString();
    EXPECT_EQ(results->resultantImages.size(), 2);
    // Both photos travel in one request, so the check is for a single archive part and not for one
    // part per picture.
    const auto sent = lastRequest(QStringLiteral("/v1/ornivel/ios/upscale"));
    ASSERT_TRUE(sent);
    ASSERT_TRUE(sent->part(QStringLiteral("images_zip")));
    screenshot("batch_upscale_results");

    ASSERT_TRUE(KitDriver::tap(results->saveAllButton())) << KitDriver::failureReason().toStdString();
    // The files are polled for, since the tap can return before the pictures are written. Two
    // results on the screen must become two files in the album.
    ASSERT_TRUE(waitFor([&] { return albumFiles().size() == 2; })) << albumFiles().join(", ").toStdString();
}

} // namespace

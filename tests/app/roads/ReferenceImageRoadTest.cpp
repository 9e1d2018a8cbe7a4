// Text to image with a reference picture: the advanced sheet's reference-image control opens the
// photo lab, a photo of the desktop's library is picked, and
// Generate sends it with the prompt to the guided generation; the result screen shows the answer.
#include "features/roads/sources/photolab/GalleryViewController.h"
#include "features/blocks/advanced/TTIAdvanceFeatureViewController.h"
#include "features/blocks/controls/UnclipView.h"
#include "features/roads/text_to_image/input/TTISingleViewController.h"
#include "features/roads/text_to_image/input/TextToImageBaseViewController.h"
#include "features/roads/text_to_image/result/TTIResultViewController.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/base/IndexPath.h"
#include "platform/kit/controllers/Window.h"
#include "platform/photos/PhotoLibrary.h"
#include "tests/app/roads/RoadFixture.h"
#include "tests/platform/photos/PictureFiles.h"
#include "tests/support/KitDriver.h"
#include "ui/controls/GenerateButtonView.h"
#include "ui/controls/ChooseSettingView.h"
#include "ui/photolab/PhotoPickerViewController.h"
#include "ui/views/EmptyBackgroundConfigurableCollectionView.h"

#include <QImage>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Walks the app from the home to the advanced sheet, the photo lab and the photo picker, then back
// to the home and on to the result screen, and finally reads the recorded request. The fixture
// starts the app and puts one picture in the library; the test relies on that count and on its 320
// by 240 size. Each step waits for its screen before touching it, and the pointers to the home,
// the sheet and the result are kept, so that a later wait can tell that the same screen is on top
// again.
class ReferenceImageRoad : public RoadFixture {
protected:
    // The base class comes first, since the start and the library path rest on it. A fatal failure
    // inside startAsReturningUser would only leave that helper, so the macro around it ends the
    // set-up as well.
    void SetUp() override
    {
        RoadFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(startAsReturningUser());
        PictureFiles::write(PhotoLibrary::shared().rootPath() + "/harbour.jpg",
                            PictureFiles::jpeg(PictureFiles::marked({320, 240}, QColor(200, 120, 30))));
    }

    // Scrolls the view with the wheel, as a person would, until the target can be tapped.
    bool scrollTo(QWidget* scroller, QWidget* target)
    {
        // Tappability is tested before each turn of the wheel, so a target already in reach is not
        // scrolled past. Each poll turns the wheel by one notch (120) downwards, and the result is
        // false when the limit passes first.
        return waitFor([&] {
            if (KitDriver::isTappable(target)) return true;
            KitDriver::wheel(scroller, QRectF(scroller->rect()).center(), QPoint(0, -120));
            return false;
        }, 20'000);
    }
};

TEST_F(ReferenceImageRoad, ALibraryPhotoPickedInTheLabGuidesTheGeneration)
{
    auto* home = dynamic_cast<TextToImageBaseViewController*>(topMost());
    ASSERT_TRUE(home);
    TTISingleViewController* input = home->ttiSingleViewController();
    EXPECT_FALSE(input->unclipView()->isVisible()) << "the control waits in the advanced sheet until pinned";

    // The advanced sheet's reference image; the row is below the fold of the home.
    ASSERT_TRUE(scrollTo(input->view(), input->advanceSettingView())) << KitDriver::failureReason().toStdString();
    // The row is tapped only after scrollTo has succeeded, as a tap needs it inside the visible
    // part of the view.
    ASSERT_TRUE(KitDriver::tap(input->advanceSettingView())) << KitDriver::failureReason().toStdString();
    auto* advanced = waitForScreen<TTIAdvanceFeatureViewController>();
    ASSERT_TRUE(advanced) << screens().toStdString();
    UnclipView* reference = advanced->unclipView();
    ASSERT_TRUE(scrollTo(advanced->view(), reference->inActiveView())) << KitDriver::failureReason().toStdString();
    screenshot("tti_advanced_reference");

    // The control opens the lab on its library tab; the photo comes from the photo picker.
    ASSERT_TRUE(KitDriver::tap(reference->inActiveView())) << KitDriver::failureReason().toStdString();
    auto* lab = waitForScreen<GalleryViewController>();
    ASSERT_TRUE(lab) << screens().toStdString();
    ASSERT_TRUE(waitFor([&] { return KitDriver::isTappable(KitDriver::findWidget(&window(), "libraryButton")); })) << screens().toStdString();
    screenshot("photo_lab_library");
    ASSERT_TRUE(KitDriver::tap(&window(), QStringLiteral("libraryButton"))) << KitDriver::failureReason().toStdString();
    auto* picker = waitForScreen<PhotoPickerViewController>();
    // The null test comes first because the lambda dereferences the picker. One item is expected,
    // the harbour picture from SetUp; a count taken while the picker still loads would prove
    // nothing.
    ASSERT_TRUE(picker && waitFor([&] { return !picker->isLoading() && picker->photoGrid()->numberOfItems(0) == 1; }))
        << screens().toStdString();
    // Pending layout is done now, so that the tap on item 0 aims at the cell's current place.
    picker->photoGrid()->layoutIfNeeded();
    ASSERT_TRUE(KitDriver::tapItem(picker->photoGrid(), IndexPath::forItem(0))) << KitDriver::failureReason().toStdString();
    // Both conditions matter: the lab and the picker have gone, and the control has taken the
    // picture. Either alone could hold while the other is still on its way.
    ASSERT_TRUE(waitFor([&] { return topMost() == advanced && reference->isUpdated(); })) << screens().toStdString();
    screenshot("tti_advanced_with_reference");
    // The sheet is dragged down by its grabber to close it; the prompt field and the Generate
    // button belong to the home beneath.
    ASSERT_TRUE(KitDriver::dragGrabber(&window(), 700)) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(waitFor([&] { return topMost() == home; })) << screens().toStdString();

    const QString prompt = QStringLiteral("the harbour at sunset");
    ASSERT_TRUE(KitDriver::typeText(input->view(), QStringLiteral("promptTextView"), prompt)) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(KitDriver::tap(input->generateButtonView())) << KitDriver::failureReason().toStdString();
    auto* result = waitForScreen<TTIResultViewController>();
    ASSERT_TRUE(result) << screens().toStdString();
    // The result screen can be up before the request is recorded, so the record is waited for. Its
    // presence here is also what allows sent to be dereferenced below.
    ASSERT_TRUE(waitFor([&] { return lastRequest(QStringLiteral("/v1/ornivel/ios/generations/guided")).has_value(); }))
        << screens().toStdString();
    const auto sent = lastRequest(QStringLiteral("/v1/ornivel/ios/generations/guided"));
    // Only the start is compared, so text that follows the typed prompt in the field is accepted.
    EXPECT_TRUE(sent->field("prompt").startsWith(prompt));
    ASSERT_TRUE(sent->part(QStringLiteral("image")));
    // A body that does not decode gives a null image of size 0 by 0, so the size check below also
    // fails for a damaged upload.
    const QImage uploaded = QImage::fromData(sent->part(QStringLiteral("image"))->body);
    EXPECT_EQ(uploaded.size(), QSize(320, 240)) << "the library photo as it is";
    EXPECT_FALSE(received(QStringLiteral("/v1/ornivel/ios/generations"))) << "the plain generation is not used";
    ASSERT_TRUE(waitFor([&] { return topMost() == result; })) << screens().toStdString();
    screenshot("tti_reference_result");
}

} // namespace

// The crop step in the program's own photo lab, with the program's container and the stand-in's
// remote configuration: an opener hands the lab a picture to crop, the lab opens the crop step,
// the user picks 16:9 from the remote list and taps "Next", and the opener gets the picture
// cropped once the lab has gone.
#include "features/roads/crop_outpaint/crop/CropImageView.h"
#include "features/roads/crop_outpaint/crop/CropScreens.h"
#include "features/roads/crop_outpaint/crop/CropViewController.h"
#include "features/roads/sources/photolab/PhotoLabNavController.h"
#include "features/roads/sources/photolab/PhotoLabScreens.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "tests/data/config/ConfigFixture.h"
#include "tests/features/roads/crop_outpaint/ScenePicture.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "tests/support/Screenshots.h"
#include "ui/home/HomeViewModel.h"
#include "ui/photolab/PhotoLabDelegate.h"
#include "ui/photolab/PhotoLabOpening.h"

#include <QCoreApplication>
#include <QFile>

using namespace ornivel;
using namespace ornivel::test;

namespace {

class Opener : public ViewController, public PhotoLabDelegate {
public:
    void photoLabDidFinish(const ImageDataset& dataset) override { received = dataset; }
    std::optional<ImageDataset> received;
};

class CropLabEndToEndTest : public ConfigFixture {};

TEST_F(CropLabEndToEndTest, APictureCroppedInThePhotoLabReachesItsCallerCropped)
{
    QFile document(QStringLiteral(ORNIVEL_STANDIN_REMOTE_CONFIG));
    ASSERT_TRUE(document.open(QIODevice::ReadOnly));
    server.setRemoteConfig(document.readAll());
    HomeViewModel& home = HomeViewModel::shared();
    home.fetchRemoteConfig();
    ASSERT_TRUE(runUntil([&] { return home.remoteSuccess.value() == true; }, 30'000));
    registerPhotoLabScreens();
    registerCropScreens();

    KitScope scope;
    auto opener = std::make_shared<Opener>();
    scope.show(opener);
    const Image picture(scenePicture(1600, 1200));
    PhotoLabRequest request;
    request.parent = PhotoLabParent::Remix;
    request.inputImageDataset = ImageDataset{picture, std::nullopt, std::nullopt};
    request.outputType = PhotoLabOutputType::cropped;
    request.labDelegate = opener.get();
    ASSERT_TRUE(openPhotoLab(*opener, request));

    CropViewController* crop = nullptr;
    ASSERT_TRUE(runUntil([&] { return (crop = dynamic_cast<CropViewController*>(KitDriver::topMost(&scope.window()))); }));
    EXPECT_TRUE(dynamic_cast<PhotoLabNavController*>(crop->navigationController())) << "the step stands in the lab";
    QCoreApplication::processEvents();
    crop->aspectCollectionView()->layoutIfNeeded();
    const QList<CropAspect> aspects = crop->aspects();
    int wide = -1;
    for (int i = 0; i < aspects.size(); ++i)
        if (aspects[i].ratio == QStringLiteral("16:9")) wide = i;
    ASSERT_GE(wide, 0) << "the stand-in's list offers 16:9";
    ASSERT_TRUE(KitDriver::tapItem(crop->aspectCollectionView(), IndexPath{0, wide})) << KitDriver::failureReason().toStdString();
    EXPECT_NEAR(crop->cropView()->aspectRatio(), 16.0 / 9, 1e-6);
    // The step as the user leaves it, 16:9 picked; once the lab has gone only the opener is left.
    EXPECT_TRUE(Screenshots::keepInLightAndDark(scope.window(), QStringLiteral("crop_lab_16x9"), QStringLiteral("Crop")));
    ASSERT_TRUE(KitDriver::tap(crop->nextButton())) << KitDriver::failureReason().toStdString();

    ASSERT_TRUE(runUntil([&] { return opener->received.has_value(); }));
    EXPECT_FALSE(opener->presentedViewController()) << "the lab has gone";
    ASSERT_TRUE(opener->received->original);
    EXPECT_TRUE(opener->received->original->isSameObject(picture));
    ASSERT_TRUE(opener->received->cropped);
    const QSize size = opener->received->cropped->pixelSize();
    EXPECT_NEAR(double(size.width()) / size.height(), 16.0 / 9, 0.01);
}

} // namespace

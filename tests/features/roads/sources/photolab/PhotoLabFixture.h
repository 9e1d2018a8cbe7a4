#pragma once

#include "features/roads/sources/photolab/GalleryViewController.h"
#include "features/roads/sources/photolab/PhotoLabNavController.h"
#include "features/roads/sources/photolab/PhotoLabScreens.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/base/UserInterfaceStyle.h"
#include "platform/kit/controllers/Window.h"
#include "tests/support/EventLoop.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "tests/support/Screenshots.h"
#include "ui/dialogs/NavigationBarBackButtonView.h"
#include "platform/kit/views/Button.h"
#include "ui/photolab/CropStepConfigurable.h"
#include "ui/photolab/ImagePickingDelegate.h"
#include "ui/photolab/MaskingStepConfigurable.h"
#include "ui/photolab/PhotoLabDelegate.h"
#include "ui/photolab/PhotoLabOpening.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPainter>

#include <memory>

namespace ornivel::test {

// The screen that opens the lab, as every feature does; it records what comes back and whether
// the lab was still on screen then.
class LabOpener : public ViewController, public PhotoLabDelegate, public ImagePickingDelegate {
public:
    void photoLabDidFinish(const ImageDataset& dataset) override
    {
        results.push_back(dataset);
        // Sampled inside the callback, since only at that moment can one tell whether the
        // dismissal came before the result. Entries match those of results by index.
        labGoneWhenFinished.push_back(presentedViewController() == nullptr);
    }
    void imagePicked(const Image& image) override { picked.push_back(image); }

    std::vector<ImageDataset> results;
    std::vector<bool> labGoneWhenFinished;
    std::vector<Image> picked;
};

// Steps as the crop and mask screens behave towards the lab: they keep what the lab gave them and
// move the flow on through their delegate.
class FakeCropStep : public ViewController, public CropStepConfigurable {
public:
    void setInputImage(const std::optional<Image>& image) override { inputImage = image; }
    void setDelegate(CropViewControllerDelegate* lab) override { delegate = lab; }
    // "Next" with a crop.
    void next(const Image& crop)
    {
        // Writes straight into the lab's dataset through the returned reference. This must come
        // before finishing or moving on, so that the next stage sees the crop.
        delegate->outputImageDataset().cropped = crop;
        // Only the cropped type ends here; any other type, or none, goes on to the mask step.
        if (delegate->outputType() == PhotoLabOutputType::cropped) delegate->finishPhotoLab();
        else delegate->showMaskingViewController(true);
    }
    std::optional<Image> inputImage;
    CropViewControllerDelegate* delegate = nullptr;
};

class FakeMaskStep : public ViewController, public MaskingStepConfigurable {
public:
    void setInputImage(const std::optional<Image>& image) override { inputImage = image; }
    void setMaskBitmap(const std::optional<Image>& mask) override { maskBitmap = mask; }
    void setDelegate(MaskingViewControllerDelegate* lab) override { delegate = lab; }
    void apply(const Image& mask)
    {
        // The mask is stored before the lab is told to finish, so it is part of the dataset handed
        // over.
        delegate->outputImageDataset().mask = mask;
        delegate->finishPhotoLab();
    }
    std::optional<Image> inputImage;
    std::optional<Image> maskBitmap;
    MaskingViewControllerDelegate* delegate = nullptr;
};

// Base of the lab's test fixtures. It holds shared pointers to the screens, so tests can still
// inspect them after the lab has let them go.
class PhotoLabFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerPhotoLabScreens();
        // The opener has to be on screen before it can present anything.
        scope.show(opener);
    }
    void TearDown() override
    {
        // Both factories capture this fixture and must not outlive it. This runs for every test,
        // including those that never called registerSteps.
        Storyboard::unregisterFactory(PhotoLabConfigurable::kStoryboard, PhotoLabConfigurable::kCropIdentifier);
        Storyboard::unregisterFactory(PhotoLabConfigurable::kStoryboard, PhotoLabConfigurable::kMaskingIdentifier);
    }

    // Fills a picture with one plain colour, so tests can tell pictures apart by colour and size.
    static Image picture(QColor colour, QSize size = {200, 150})
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        return Image(image);
    }

    // Registers the two steps; the last made of each is kept.
    void registerSteps()
    {
        Storyboard::registerFactory(PhotoLabConfigurable::kStoryboard, PhotoLabConfigurable::kCropIdentifier, [this] {
            auto step = std::make_shared<FakeCropStep>();
            crop = step;
            return step;
        });
        Storyboard::registerFactory(PhotoLabConfigurable::kStoryboard, PhotoLabConfigurable::kMaskingIdentifier, [this] {
            auto step = std::make_shared<FakeMaskStep>();
            mask = step;
            return step;
        });
    }

    PhotoLabNavController* open(PhotoLabRequest request)
    {
        // Fills in the fixture's opener only where the request names no receiver; a test that
        // passes its own keeps it.
        if (!request.labDelegate) request.labDelegate = opener.get();
        // Keeps a share in the lab, so the plain pointer returned below stays usable after
        // dismissal, until the next open replaces it.
        lab = openPhotoLab(*opener, request);
        auto* nav = qobject_cast<PhotoLabNavController*>(lab.get());
        EXPECT_NE(nav, nullptr);
        // Returns only once the presentation is over, so callers can tap and press keys at once.
        EXPECT_TRUE(runUntil([&] { return opener->presentedViewController() == nav && !nav->isBeingPresented(); }));
        // Connected after the presentation, so only steps requested from then on are recorded.
        // With nav as context, the connection ends when nav is destroyed.
        QObject::connect(nav, &PhotoLabNavController::stepRequested, nav,
                         [this](const QString& id) { requestedSteps << id; });
        return nav;
    }

    // The picker's "Choose Images" back control in the lab's bar.
    static bool tapBack(ViewController& lab)
    {
        auto* back = KitDriver::find<NavigationBarBackButtonView>(lab.view(), "backControl");
        // False both when the control is not found and when the tap fails.
        return back && KitDriver::tap(back->backButton());
    }

    QStringList stack() { return KitDriver::controllerStack(&scope.window()); }
    // Runs the event loop until nothing is presented over the opener, and gives false if that does
    // not happen in time.
    bool labGone() { return runUntil([&] { return opener->presentedViewController() == nullptr; }); }

    void shoot(const QString& name)
    {
        for (UserInterfaceStyle style : {UserInterfaceStyle::Light, UserInterfaceStyle::Dark}) {
            scope.window().setOverrideUserInterfaceStyle(style);
            // Lets the style change take effect before the picture is taken.
            QCoreApplication::processEvents();
            const QString suffix = style == UserInterfaceStyle::Dark ? "_dark" : "_light";
            EXPECT_TRUE(Screenshots::keep(&scope.window(), name + suffix, "Choose Images"));
        }
        // Removes the forced style again, so the rest of the test does not stay in dark.
        scope.window().setOverrideUserInterfaceStyle(UserInterfaceStyle::Unspecified);
    }

    // Declared first and so destroyed last, after the pointers below have let go of their screens.
    KitScope scope;
    std::shared_ptr<LabOpener> opener = std::make_shared<LabOpener>();
    std::shared_ptr<ViewController> lab;
    std::shared_ptr<FakeCropStep> crop;
    std::shared_ptr<FakeMaskStep> mask;
    // Grows across several labs in one test; clear it before opening another if the exact list
    // matters.
    QStringList requestedSteps;
};

} // namespace ornivel::test

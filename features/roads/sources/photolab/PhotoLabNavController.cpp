#include "features/roads/sources/photolab/PhotoLabNavController.h"

#include "features/roads/sources/photolab/GalleryViewController.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layers/LayerHost.h"
#include "platform/kit/controllers/Storyboard.h"
#include "ui/dialogs/RequestCancellation.h"
#include "ui/photolab/CropStepConfigurable.h"
#include "ui/photolab/ImagePickingDelegate.h"
#include "ui/photolab/MaskingStepConfigurable.h"
#include "ui/photolab/PhotoLabDelegate.h"
#include "ui/style/UIColor.h"

namespace ornivel {

PhotoLabNavController::PhotoLabNavController(std::shared_ptr<GalleryViewController> picker)
    : NavigationController(picker ? std::move(picker) : std::make_shared<GalleryViewController>())
{
}

PhotoLabNavController::~PhotoLabNavController() = default;

GalleryViewController* PhotoLabNavController::picker() const
{
    const Stack stack = viewControllers();
    return stack.isEmpty() ? nullptr : qobject_cast<GalleryViewController*>(stack.first().get());
}

void PhotoLabNavController::viewDidLoad()
{
    NavigationController::viewDidLoad();
    // The picker's bar is clear: what shows through is the lab's own background.
    LayerHost::of(view()).backLayer().setBackgroundColor(UIColor::orNeutral(UIColor::surface()));
    if (m_inputImageDataset) m_outputImageDataset = *m_inputImageDataset;
    if (GalleryViewController* root = picker()) root->setDelegate(this);
}

void PhotoLabNavController::viewWillAppear(bool animated)
{
    NavigationController::viewWillAppear(animated);
    // Editing opens at the asked step, once: the lab appears again when a sheet over it goes, and
    // must not stack a second step then.
    if (!m_inputImageDataset || m_openedInputStep) return;
    m_openedInputStep = true;
    if (outputType_ == OutputType::masked) showMaskingViewController(false);
    else if (outputType_ == OutputType::cropped) showCropViewController(false);
}

void PhotoLabNavController::viewWillDisappear(bool animated)
{
    NavigationController::viewWillDisappear(animated);
    // Searches of the web sources end with the lab; picture downloads and uploads go on.
    RequestCancellation::cancelDataTasks();
}

void PhotoLabNavController::showCropViewController(bool animated)
{
    MainQueue::async(this, [this, animated] {
        if (m_finishing) return;
        emit stepRequested(kCropIdentifier);
        // The storyboard logs a step it cannot make; the lab then stays where it is.
        std::shared_ptr<ViewController> step = Storyboard(kStoryboard).instantiate(kCropIdentifier);
        if (!step) return;
        // A step that does not take its settings reads them from the lab around it.
        if (auto* crop = dynamic_cast<CropStepConfigurable*>(step.get())) {
            crop->setInputImage(m_outputImageDataset.original);
            crop->setDelegate(this);
        }
        showStep(step, animated);
    });
}

void PhotoLabNavController::showMaskingViewController(bool animated)
{
    MainQueue::async(this, [this, animated] {
        if (m_finishing) return;
        emit stepRequested(kMaskingIdentifier);
        std::shared_ptr<ViewController> step = Storyboard(kStoryboard).instantiate(kMaskingIdentifier);
        if (!step) return;
        if (auto* mask = dynamic_cast<MaskingStepConfigurable*>(step.get())) {
            mask->setInputImage(m_outputImageDataset.cropped);
            mask->setMaskBitmap(m_outputImageDataset.mask);
            mask->setDelegate(this);
        }
        showStep(step, animated);
    });
}

void PhotoLabNavController::showStep(std::shared_ptr<ViewController> step, bool animated)
{
    if (animated) {
        pushViewController(std::move(step), true);
        return;
    }
    Stack stack = viewControllers();
    stack.append(std::move(step));
    setViewControllers(stack, false);
}

void PhotoLabNavController::finishPhotoLab()
{
    MainQueue::async(this, [this] {
        // One result per run: a second "Next" or "Apply" while the lab goes must not report again.
        if (m_finishing) return;
        m_finishing = true;
        emit finishing();
        const ImageDataset dataset = m_outputImageDataset;
        const WeakDelegate<PhotoLabDelegate> receiver = m_labDelegate;
        auto done = [receiver, dataset] {
            if (PhotoLabDelegate* target = receiver.get()) target->photoLabDidFinish(dataset);
        };
        // Through the opener, so that anything the lab still shows goes with it.
        if (ViewController* opener = presentingViewController()) opener->dismiss(true, done);
        else dismiss(true, done);
    });
}

void PhotoLabNavController::galleryDidPickImage(const Image& image) { route(image); }

void PhotoLabNavController::galleryDidDownloadImage(const Image& image) { route(image); }

void PhotoLabNavController::route(const Image& image)
{
    if (m_finishing) return;
    if (ImagePickingDelegate* picking = m_imagePickingDelegate.get()) {
        picking->imagePicked(image);
        return;
    }
    m_outputImageDataset.original = image;
    m_pickedHere = true;
    if (outputType_ == OutputType::original) finishPhotoLab();
    else showCropViewController(true);
}

} // namespace ornivel

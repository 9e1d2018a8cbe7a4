#pragma once

#include "features/roads/sources/photolab/GalleryViewControllerDelegate.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/base/WeakDelegate.h"
#include "ui/photolab/CropViewControllerDelegate.h"
#include "ui/photolab/ImageDataset.h"
#include "ui/photolab/ImagePickingDelegate.h"
#include "ui/photolab/MaskingViewControllerDelegate.h"
#include "ui/photolab/PhotoLabConfigurable.h"
#include "ui/photolab/PhotoLabDelegate.h"

#include <QString>

#include <memory>
#include <optional>

namespace ornivel {

class GalleryViewController;

// The photo lab: a navigation stack over the image-source picker that takes a picked picture
// through the crop and mask steps as far as the opener asked, then dismisses itself and hands the
// opener an ImageDataset. A step the storyboard cannot make (it logs it) leaves the lab where it is.
class PhotoLabNavController : public NavigationController,
                              public PhotoLabConfigurable,
                              public CropViewControllerDelegate,
                              public MaskingViewControllerDelegate,
                              public GalleryViewControllerDelegate {
    Q_OBJECT
public:
    using OutputType = PhotoLabOutputType;

    explicit PhotoLabNavController(std::shared_ptr<GalleryViewController> picker = nullptr);
    ~PhotoLabNavController() override;

    std::optional<PhotoLabParent> parentVC;
    std::optional<OutputType> outputType_;

    GalleryViewController* picker() const;
    PhotoLabDelegate* labDelegate() const { return m_labDelegate.get(); }
    ImagePickingDelegate* imagePickingDelegate() const { return m_imagePickingDelegate.get(); }

    virtual void showCropViewController(bool animated);

    // PhotoLabConfigurable
    void setParentVC(std::optional<PhotoLabParent> parent) override { parentVC = parent; }
    void setInputImageDataset(std::optional<ImageDataset> dataset) override { m_inputImageDataset = std::move(dataset); }
    void setOutputType(std::optional<PhotoLabOutputType> type) override { outputType_ = type; }
    void setLabDelegate(PhotoLabDelegate* delegate) override { m_labDelegate.reset(delegate); }
    void setImagePickingDelegate(ImagePickingDelegate* delegate) override { m_imagePickingDelegate.reset(delegate); }

    // PhotoLabStepDelegate, CropViewControllerDelegate, MaskingViewControllerDelegate
    std::optional<PhotoLabParent> photoLabParent() const override { return parentVC; }
    const std::optional<ImageDataset>& inputImageDataset() const override { return m_inputImageDataset; }
    std::optional<PhotoLabOutputType> outputType() const override { return outputType_; }
    ImageDataset& outputImageDataset() override { return m_outputImageDataset; }
    void showMaskingViewController(bool animated) override;
    void finishPhotoLab() override;

    // GalleryViewControllerDelegate
    void galleryDidPickImage(const Image& image) override;
    void galleryDidDownloadImage(const Image& image) override;

signals:
    // A step was asked for by its identifier.
    void stepRequested(const QString& identifier);
    // finishPhotoLab() began the dismissal.
    void finishing();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void route(const Image& image);
    void showStep(std::shared_ptr<ViewController> step, bool animated);

    std::optional<ImageDataset> m_inputImageDataset;
    ImageDataset m_outputImageDataset;
    WeakDelegate<PhotoLabDelegate> m_labDelegate;
    WeakDelegate<ImagePickingDelegate> m_imagePickingDelegate;
    bool m_openedInputStep = false;
    bool m_pickedHere = false;
    bool m_finishing = false;
};

} // namespace ornivel

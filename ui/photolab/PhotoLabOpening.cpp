/*
 * Makes the photo lab from its storyboard, hands it every setting of the request through the
 * configurable interface, and presents it only after that.
 */
#include "ui/photolab/PhotoLabOpening.h"

#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controllers/ViewController.h"
#include "ui/photolab/PhotoLabConfigurable.h"

namespace ornivel {

std::shared_ptr<ViewController> openPhotoLab(ViewController& opener, const PhotoLabRequest& request)
{
    auto lab = Storyboard(PhotoLabConfigurable::kStoryboard).instantiate(PhotoLabConfigurable::kIdentifier);
    // Casting a null lab gives null too, so one check covers a lab that was not made and one that
    // does not adopt the interface.
    auto* configurable = dynamic_cast<PhotoLabConfigurable*>(lab.get());
    if (!configurable) return nullptr;
    configurable->setParentVC(request.parent);
    configurable->setInputImageDataset(request.inputImageDataset);
    configurable->setOutputType(request.outputType);
    configurable->setLabDelegate(request.labDelegate);
    configurable->setImagePickingDelegate(request.imagePickingDelegate);
    lab->setModalTransitionStyle(ModalTransitionStyle::CrossDissolve);
    lab->setModalPresentationStyle(request.presentation);
    opener.present(lab, true);
    return lab;
}

} // namespace ornivel

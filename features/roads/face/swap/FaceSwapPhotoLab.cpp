/*
 * Fills the photo lab request that the home and processing screens share; the delegate passed in
 * receives the picked picture in its photoLabDidFinish.
 */
#include "features/roads/face/swap/FaceSwapPhotoLab.h"

#include "ui/photolab/PhotoLabOpening.h"

namespace ornivel {

void openFaceSwapPhotoLab(ViewController& opener, PhotoLabDelegate* delegate)
{
    PhotoLabRequest request;
    request.parent = PhotoLabParent::Remix;
    request.outputType = PhotoLabOutputType::original;
    request.labDelegate = delegate;
    request.presentation = ModalPresentationStyle::OverFullScreen;
    openPhotoLab(opener, request);
}

} // namespace ornivel

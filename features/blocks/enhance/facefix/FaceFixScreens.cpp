/*
 * Gives the storyboard a factory for each of the two face-fix controllers, keyed by the identifier
 * that its instantiate() asks for. It has to run before either instantiate(), which otherwise gets
 * no controller from the storyboard and returns null.
 */
#include "features/blocks/enhance/facefix/FaceFixScreens.h"

#include "features/blocks/enhance/facefix/FaceFixProcessingDialogViewController.h"
#include "features/blocks/enhance/facefix/NoFaceDetectedPopupViewController.h"
#include "platform/kit/controllers/Storyboard.h"

namespace ornivel {

void registerFaceFixScreens()
{
    const QString storyboard = FaceFixProcessingDialogViewController::kStoryboard;
    Storyboard::registerFactory(storyboard, FaceFixProcessingDialogViewController::kIdentifier,
                                [] { return std::make_shared<FaceFixProcessingDialogViewController>(); });
    Storyboard::registerFactory(storyboard, NoFaceDetectedPopupViewController::kIdentifier,
                                [] { return std::make_shared<NoFaceDetectedPopupViewController>(); });
}

} // namespace ornivel

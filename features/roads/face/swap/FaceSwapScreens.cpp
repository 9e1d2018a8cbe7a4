/*
 * Ties the storyboard and identifier of the face-swap home to a factory that builds a new
 * controller on each call.
 */
#include "features/roads/face/swap/FaceSwapScreens.h"

#include "features/roads/face/swap/FaceSwapHomeViewController.h"
#include "platform/kit/controllers/Storyboard.h"

namespace ornivel {

void registerFaceSwapScreens()
{
    Storyboard::registerFactory(FaceSwapHomeViewController::kStoryboard, FaceSwapHomeViewController::kIdentifier,
                                [] { return std::make_shared<FaceSwapHomeViewController>(); });
}

} // namespace ornivel

#include "features/face_enhance/swap/FaceSwapScreens.h"

#include "features/face_enhance/swap/FaceSwapHomeViewController.h"
#include "platform/kit/Storyboard.h"

namespace ornivel {

void registerFaceSwapScreens()
{
    Storyboard::registerFactory(FaceSwapHomeViewController::kStoryboard, FaceSwapHomeViewController::kIdentifier,
                                [] { return std::make_shared<FaceSwapHomeViewController>(); });
}

} // namespace ornivel

/*
 * Makes the inpainting result screen available to Storyboard by name, through a factory that
 * builds a new controller at each call.
 */
#include "features/roads/inpainting/result/IPResultScreens.h"

#include "features/roads/inpainting/result/IPResultViewController.h"
#include "platform/kit/controllers/Storyboard.h"

namespace ornivel {

void registerIPResultScreens()
{
    Storyboard::registerFactory(IPResultViewController::kStoryboard, IPResultViewController::kIdentifier,
                                [] { return std::make_shared<IPResultViewController>(); });
}

} // namespace ornivel

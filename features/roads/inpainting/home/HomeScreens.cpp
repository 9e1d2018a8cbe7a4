/*
 * Registers a factory that makes a new home on each call, without a view model; the opener must
 * configure it before its view loads.
 */
#include "features/roads/inpainting/home/HomeScreens.h"

#include "features/roads/inpainting/home/GenerativeFillHomeViewController.h"
#include "platform/kit/controllers/Storyboard.h"

namespace ornivel {

void registerGenerativeFillHomeScreens()
{
    Storyboard::registerFactory(GenerativeFillHomeViewController::kStoryboard, GenerativeFillHomeViewController::kIdentifier,
                                [] { return std::make_shared<GenerativeFillHomeViewController>(); });
}

} // namespace ornivel

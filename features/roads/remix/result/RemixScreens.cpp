/*
 * Registers a factory for each remix screen, some through the three group functions and the rest
 * directly. The factories build a new controller when they are called, so registering creates no
 * screen. A screen has to be registered here before a lookup by its storyboard and identifier can
 * find it.
 */
#include "features/roads/remix/result/RemixScreens.h"

#include "features/roads/remix/advanced/RemixAdvanceScreens.h"
#include "features/roads/remix/controlnet/ControlnetIntroViewController.h"
#include "features/roads/remix/input/RemixInputScreens.h"
#include "features/roads/remix/modes/RemixModeScreens.h"

#include "features/roads/remix/result/IREditBottomViewController.h"
#include "features/roads/remix/result/IREditNav.h"
#include "features/roads/remix/result/IRResultViewController.h"
#include "platform/kit/controllers/Storyboard.h"

namespace ornivel {

void registerRemixScreens()
{
    registerRemixInputScreens();
    registerRemixAdvanceScreens();
    registerRemixModeScreens();
    Storyboard::registerFactory(ControlnetIntroViewController::kStoryboard, ControlnetIntroViewController::kIdentifier,
                                [] { return std::make_shared<ControlnetIntroViewController>(); });
    Storyboard::registerFactory(IRResultViewController::kStoryboard, IRResultViewController::kIdentifier,
                                [] { return std::make_shared<IRResultViewController>(); });
    Storyboard::registerFactory(IREditNav::kStoryboard, IREditNav::kIdentifier, [] {
        // The edit screen becomes the root of the navigation controller, so looking up this
        // identifier yields the wrapper and not the edit screen itself.
        auto nav = std::make_shared<IREditNav>(std::make_shared<IREditBottomViewController>());
        // The sheet draws its own heading and close button.
        nav->setNavigationBarHidden(true);
        return nav;
    });
}

} // namespace ornivel

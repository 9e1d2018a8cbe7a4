/*
 * Registers the factory that builds the remix advanced-settings sheet inside its navigation
 * controller.
 */
#include "features/roads/remix/advanced/RemixAdvanceScreens.h"

#include "features/roads/remix/advanced/IRAdvanceFeatureViewController.h"
#include "features/roads/remix/advanced/IRAdvanceNav.h"
#include "platform/kit/controllers/Storyboard.h"

namespace ornivel {

void registerRemixAdvanceScreens()
{
    // Must run before IRAdvanceFeatureViewController::present(), which returns null for an
    // unregistered entry. Each factory call makes fresh controllers.
    Storyboard::registerFactory(IRAdvanceNav::kStoryboard, IRAdvanceNav::kIdentifier,
                                [] { return std::make_shared<IRAdvanceNav>(std::make_shared<IRAdvanceFeatureViewController>()); });
}

} // namespace ornivel

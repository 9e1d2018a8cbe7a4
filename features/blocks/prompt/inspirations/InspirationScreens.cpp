/*
 * Makes the inspiration sheet available by name. It must run before a grid asks Storyboard for the
 * sheet, or taps open nothing.
 */
#include "features/blocks/prompt/inspirations/InspirationScreens.h"

#include "features/blocks/prompt/inspirations/InspirationViewController.h"
#include "platform/kit/controllers/Storyboard.h"

namespace ornivel {

void registerInspirationScreens()
{
    Storyboard::registerFactory(InspirationViewController::kStoryboard, InspirationViewController::kIdentifier,
                                [] { return std::make_shared<InspirationViewController>(); });
}

} // namespace ornivel

/*
 * Registers the factory by which the edit sheet's modeSelection() gets its list; each call makes a
 * new list with no delegate or selection.
 */
#include "features/roads/remix/modes/RemixModeScreens.h"

#include "features/roads/remix/modes/ModeSelectionViewController.h"
#include "platform/kit/controllers/Storyboard.h"

namespace ornivel {

void registerRemixModeScreens()
{
    Storyboard::registerFactory(ModeSelectionViewController::kStoryboard, ModeSelectionViewController::kIdentifier,
                                [] { return std::make_shared<ModeSelectionViewController>(); });
}

} // namespace ornivel

#include "features/remix/modes/RemixModeScreens.h"

#include "features/remix/modes/ModeSelectionViewController.h"
#include "platform/kit/Storyboard.h"

namespace ornivel {

void registerRemixModeScreens()
{
    Storyboard::registerFactory(ModeSelectionViewController::kStoryboard, ModeSelectionViewController::kIdentifier,
                                [] { return std::make_shared<ModeSelectionViewController>(); });
}

} // namespace ornivel

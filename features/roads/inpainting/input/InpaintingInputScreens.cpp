/*
 * Registers factories that build a new controller on each call, under the identifiers the
 * controllers declare. Run it before asking Storyboard for either screen; only the start page's
 * makeForm has a fallback for a missing form entry.
 */
#include "features/roads/inpainting/input/InpaintingInputScreens.h"

#include "features/roads/inpainting/input/IPSingleViewController.h"
#include "features/roads/inpainting/input/InpaintingBaseViewController.h"
#include "platform/kit/controllers/Storyboard.h"

namespace ornivel {

void registerInpaintingInputScreens()
{
    Storyboard::registerFactory(IPSingleViewController::kStoryboard, IPSingleViewController::kIdentifier,
                                [] { return std::make_shared<IPSingleViewController>(); });
    Storyboard::registerFactory(InpaintingBaseViewController::kStoryboard, InpaintingBaseViewController::kIdentifier,
                                [] { return std::make_shared<InpaintingBaseViewController>(); });
}

} // namespace ornivel

/*
 * Registers the factories by which Storyboard builds the two remix screens. Registration has to
 * come before either is instantiated, and the remix home itself asks Storyboard for the form in
 * its makeForm.
 */
#include "features/roads/remix/input/RemixInputScreens.h"

#include "features/roads/remix/input/IRSingleViewController.h"
#include "features/roads/remix/input/ImageRemixBaseViewController.h"
#include "platform/kit/controllers/Storyboard.h"

namespace ornivel {

void registerRemixInputScreens()
{
    Storyboard::registerFactory(IRSingleViewController::kStoryboard, IRSingleViewController::kIdentifier,
                                [] { return std::make_shared<IRSingleViewController>(); });
    Storyboard::registerFactory(ImageRemixBaseViewController::kStoryboard, ImageRemixBaseViewController::kIdentifier,
                                [] { return std::make_shared<ImageRemixBaseViewController>(); });
}

} // namespace ornivel

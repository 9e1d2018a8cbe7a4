#include "features/text_to_image/pickers/ModelStylePickerScreens.h"

#include "features/text_to_image/pickers/SearchableModelSelectionViewController.h"
#include "features/text_to_image/pickers/SearchableStyleSelectionViewController.h"
#include "platform/kit/Storyboard.h"

namespace ornivel {

void registerModelStylePickerScreens()
{
    Storyboard::registerFactory(SearchableModelSelectionViewController::storyboardName,
                                SearchableModelSelectionViewController::storyboardIdentifier,
                                [] { return std::make_shared<SearchableModelSelectionViewController>(); });
    Storyboard::registerFactory(SearchableStyleSelectionViewController::storyboardName,
                                SearchableStyleSelectionViewController::storyboardIdentifier,
                                [] { return std::make_shared<SearchableStyleSelectionViewController>(); });
}

} // namespace ornivel

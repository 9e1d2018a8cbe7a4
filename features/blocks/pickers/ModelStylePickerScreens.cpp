/*
 * Ties each picker's storyboard name and identifier to a factory for its controller, and has to
 * run before a host asks for either one.
 */
#include "features/blocks/pickers/ModelStylePickerScreens.h"

#include "features/blocks/pickers/SearchableModelSelectionViewController.h"
#include "features/blocks/pickers/SearchableStyleSelectionViewController.h"
#include "platform/kit/controllers/Storyboard.h"

namespace ornivel {

void registerModelStylePickerScreens()
{
    // Each call of a factory makes a new controller, so two pickers made this way do not share a
    // tab or search text.
    Storyboard::registerFactory(SearchableModelSelectionViewController::storyboardName,
                                SearchableModelSelectionViewController::storyboardIdentifier,
                                [] { return std::make_shared<SearchableModelSelectionViewController>(); });
    Storyboard::registerFactory(SearchableStyleSelectionViewController::storyboardName,
                                SearchableStyleSelectionViewController::storyboardIdentifier,
                                [] { return std::make_shared<SearchableStyleSelectionViewController>(); });
}

} // namespace ornivel

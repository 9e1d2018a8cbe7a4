/*
 * Ties storyboard and screen names to factories, so that a screen can be made by name without its
 * class being known to the caller. Each factory builds a new controller on every call and keeps
 * none.
 */
#include "features/blocks/results/ResultCollectionsScreens.h"

#include "features/blocks/results/CollectionRowChildController.h"
#include "features/blocks/results/DiscardCollectionResultViewController.h"
#include "features/blocks/results/ResultCollectionsComponentViewController.h"
#include "platform/kit/controllers/Storyboard.h"

namespace ornivel {

void registerResultCollectionsScreens()
{
    const QString component = QStringLiteral("ResultCollectionsComponent");
    Storyboard::registerFactory(component, QStringLiteral("ResultCollectionsComponentViewController"),
                                [] { return std::make_shared<ResultCollectionsComponentViewController>(); });
    // The initial screen is given by name, which has to match the name registered just above.
    Storyboard::registerInitial(component, QStringLiteral("ResultCollectionsComponentViewController"));
    Storyboard::registerFactory(component, QStringLiteral("CollectionRowChildController"),
                                [] { return std::make_shared<CollectionRowChildController>(); });
    // This one belongs to a different storyboard, so the shared component name does not apply.
    Storyboard::registerFactory(QStringLiteral("ResultCollections"), QStringLiteral("DiscardCollectionResultViewController"),
                                [] { return std::make_shared<DiscardCollectionResultViewController>(); });
}

} // namespace ornivel

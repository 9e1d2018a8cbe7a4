/*
 * Ties pairs of storyboard and screen names to factories, so that a screen can be made by name. A
 * pair has to be registered before it is asked for.
 */
#include "features/blocks/results/SaveScreens.h"

#include "features/blocks/results/BulkSaveActionViewController.h"
#include "features/blocks/results/BulkSaveIntroViewController.h"
#include "features/blocks/results/SaveViewController.h"
#include "platform/kit/controllers/Storyboard.h"

namespace ornivel {

void registerSaveScreens()
{
    // Each factory makes a new controller per call; this one passes no library, so the screen
    // saves into the shared one.
    Storyboard::registerFactory(QStringLiteral("Main"), QStringLiteral("SaveViewController"),
                                [] { return std::make_shared<SaveViewController>(); });
    Storyboard::registerFactory(QStringLiteral("BulkSave"), QStringLiteral("BulkSaveIntroViewController"),
                                [] { return std::make_shared<BulkSaveIntroViewController>(); });
    Storyboard::registerFactory(QStringLiteral("BulkSave"), QStringLiteral("BulkSaveActionViewController"),
                                [] { return std::make_shared<BulkSaveActionViewController>(); });
}

} // namespace ornivel

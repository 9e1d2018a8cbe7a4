/*
 * Ties a storyboard name and an identifier to a factory that makes a new ToolsViewController at
 * each call.
 */
#include "features/roads/onboarding/tools/ToolsScreens.h"

#include "features/roads/onboarding/tools/ToolsViewController.h"
#include "platform/kit/controllers/Storyboard.h"

namespace ornivel {

void registerToolsScreens()
{
    Storyboard::registerFactory(QStringLiteral("Home"), QStringLiteral("ToolsViewController"),
                                [] { return std::make_shared<ToolsViewController>(); });
}

} // namespace ornivel

/*
 * Registers the factory that builds the prompt history screen, under the key by which pickers open
 * it. One overload uses the shared stores, the other takes its stores from the caller.
 */
#include "features/prompt/PromptHistoryScreens.h"

#include "data/storage/LocalStorageFactory.h"
#include "data/storage/PromptHistoryManager.h"
#include "features/prompt/PromptHistoryViewController.h"
#include "platform/kit/Storyboard.h"

namespace ornivel {

void registerPromptHistoryScreens()
{
    // The shared stores are made on first use, once the launch has installed the database.
    Storyboard::registerFactory(PromptHistoryPicking::kStoryboard, PromptHistoryPicking::kIdentifier, [] {
        return std::make_shared<PromptHistoryViewController>(LocalStorageFactory::shared(), PromptHistoryManager::shared());
    });
}

void registerPromptHistoryScreens(LocalStorageFactory& storage, PromptHistoryManager& history)
{
    // Both stores are captured by reference, so they must outlive the registration and the screens
    // built from it.
    Storyboard::registerFactory(PromptHistoryPicking::kStoryboard, PromptHistoryPicking::kIdentifier,
                                [&storage, &history] { return std::make_shared<PromptHistoryViewController>(storage, history); });
}

} // namespace ornivel

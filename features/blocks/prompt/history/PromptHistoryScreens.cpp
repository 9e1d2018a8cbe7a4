/*
 * Fills the storyboard registry with the factories that make the prompt-history sheet and its
 * introduction. Both public overloads register the introduction's pager and pages through one
 * helper and differ in the stores the sheet is built on: the shared ones, looked up inside the
 * factory, or the caller's, captured by reference. No screen is built here; each factory makes a
 * new controller whenever it is run.
 */
#include "features/blocks/prompt/history/PromptHistoryScreens.h"

#include "data/storage/LocalStorageFactory.h"
#include "data/storage/PromptHistoryManager.h"
#include "features/blocks/prompt/history/PromptHistoryOnboardingPageViewController.h"
#include "features/blocks/prompt/history/PromptHistoryPagingViewController.h"
#include "features/blocks/prompt/history/PromptHistoryViewController.h"
#include "platform/kit/controllers/Storyboard.h"

namespace ornivel {

namespace {

// The introduction's pager and its pages, which the prompt-history onboarding embeds.
void registerOnboardingPages()
{
    Storyboard::registerFactory(PromptHistoryPicking::kStoryboard, PromptHistoryPagingViewController::kIdentifier,
                                [] { return std::make_shared<PromptHistoryPagingViewController>(); });
    // The pages are numbered from 1, and the number goes into both the identifier and the object's
    // name: page 2 is made with "promptHistoryOnboard2".
    for (int page = 1; page <= 3; ++page)
        Storyboard::registerFactory(PromptHistoryPicking::kStoryboard, PromptHistoryOnboardingPageViewController::identifier(page),
                                    [page] {
                                        // The page number is captured by value, since the factory
                                        // runs after the loop variable has gone.
                                        return std::make_shared<PromptHistoryOnboardingPageViewController>(
                                            page, QStringLiteral("promptHistoryOnboard%1").arg(page));
                                    });
}

} // namespace

void registerPromptHistoryScreens()
{
    registerOnboardingPages();
    // The shared stores are made on first use, once the launch has installed the database.
    Storyboard::registerFactory(PromptHistoryPicking::kStoryboard, PromptHistoryPicking::kIdentifier, [] {
        return std::make_shared<PromptHistoryViewController>(LocalStorageFactory::shared(), PromptHistoryManager::shared());
    });
}

void registerPromptHistoryScreens(LocalStorageFactory& storage, PromptHistoryManager& history)
{
    registerOnboardingPages();
    Storyboard::registerFactory(PromptHistoryPicking::kStoryboard, PromptHistoryPicking::kIdentifier,
                                [&storage, &history] { return std::make_shared<PromptHistoryViewController>(storage, history); });
}

} // namespace ornivel

/*
 * Gives Storyboard a factory that builds a new GeneratePromptViewController on each call, so
 * openers need only the identifier, not the class. Register before opening.
 */
#include "features/blocks/prompt/photo_to_prompt/PhotoToPromptScreens.h"

#include "features/blocks/prompt/photo_to_prompt/GeneratePromptViewController.h"
#include "platform/kit/controllers/Storyboard.h"

namespace ornivel {

void registerPhotoToPromptScreens()
{
    Storyboard::registerFactory(PromptGeneratorConfigurable::kStoryboard, PromptGeneratorConfigurable::kIdentifier,
                                [] { return std::make_shared<GeneratePromptViewController>(); });
}

} // namespace ornivel

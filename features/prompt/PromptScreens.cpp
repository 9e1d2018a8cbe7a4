/*
 * Registers the factory for the prompt screen; each instantiation of its storyboard identifier
 * makes a new controller.
 */
#include "features/prompt/PromptScreens.h"

#include "features/prompt/PromptViewController.h"
#include "platform/kit/Storyboard.h"

namespace ornivel {

void registerPromptScreens()
{
    Storyboard::registerFactory(PromptViewController::kStoryboard, PromptViewController::kIdentifier,
                                [] { return std::make_shared<PromptViewController>(); });
}

} // namespace ornivel

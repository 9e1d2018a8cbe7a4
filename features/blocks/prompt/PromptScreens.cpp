/*
 * Ties two storyboard identifiers to factories that each make a new controller when called.
 * Registration has to come before the first request for either screen.
 */
#include "features/blocks/prompt/PromptScreens.h"

#include "features/blocks/prompt/PromptViewController.h"
#include "features/blocks/prompt/TagKeywordsViewController.h"
#include "platform/kit/controllers/Storyboard.h"

namespace ornivel {

void registerPromptScreens()
{
    Storyboard::registerFactory(PromptViewController::kStoryboard, PromptViewController::kIdentifier,
                                [] {
                                    auto entry = std::make_shared<PromptViewController>();
                                    // The word check is plugged in here, so the controller depends
                                    // only on a callback. This one completes before it returns, so
                                    // Done gets its answer within the same call.
                                    entry->findExplicitWords = [](const QString& text, const auto& completion) {
                                        completion(ExplicitWordFilter::checkPrompt(text));
                                    };
                                    return entry;
                                });
    Storyboard::registerFactory(TagKeywordPicking::kStoryboard, TagKeywordPicking::kIdentifier,
                                [] { return std::make_shared<TagKeywordsViewController>(); });
}

} // namespace ornivel

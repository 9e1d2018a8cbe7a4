/*
 * Ties storyboard names to factories, so that screens can open these two sheets by name without
 * building them. Each factory call makes a fresh controller inside its own navigation controller.
 * Registration has to run before the first attempt to instantiate either sheet.
 */
#include "features/roads/text_to_image/edit/AdvanceSettingsScreens.h"

#include "features/blocks/prompt/ExplicitWordFilter.h"
#include "features/blocks/advanced/TTIAdvanceFeatureViewController.h"
#include "features/blocks/advanced/TTIAdvanceNav.h"
#include "features/roads/text_to_image/edit/TTIEditBottomViewController.h"
#include "features/roads/text_to_image/edit/TTIEditNav.h"
#include "platform/kit/controllers/Storyboard.h"

namespace ornivel {

void registerAdvanceSettingsScreens()
{
    Storyboard::registerFactory(TTIAdvanceNav::kStoryboard, TTIAdvanceNav::kIdentifier,
                                [] { return std::make_shared<TTIAdvanceNav>(std::make_shared<TTIAdvanceFeatureViewController>()); });
    Storyboard::registerFactory(TTIEditBottomViewController::kStoryboard, TTIEditBottomViewController::kIdentifier, [] {
        auto sheet = std::make_shared<TTIEditBottomViewController>();
        // The completion runs before this returns. The sheet's bannedWords depends on that, as it
        // collects the answer in a local variable.
        sheet->findExplicitWords = [](const QString& text, const auto& completion) {
            completion(ExplicitWordFilter::checkPrompt(text));
        };
        auto nav = std::make_shared<TTIEditNav>(sheet);
        // The sheet draws its own heading and close button.
        nav->setNavigationBarHidden(true);
        return nav;
    });
}

} // namespace ornivel

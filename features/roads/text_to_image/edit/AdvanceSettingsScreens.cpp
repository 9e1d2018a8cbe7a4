#include "features/text_to_image/advanced/AdvanceSettingsScreens.h"

#include "features/prompt/ExplicitWordFilter.h"
#include "features/text_to_image/advanced/TTIAdvanceFeatureViewController.h"
#include "features/text_to_image/advanced/TTIAdvanceNav.h"
#include "features/text_to_image/advanced/TTIEditBottomViewController.h"
#include "features/text_to_image/advanced/TTIEditNav.h"
#include "platform/kit/Storyboard.h"

namespace ornivel {

void registerAdvanceSettingsScreens()
{
    Storyboard::registerFactory(TTIAdvanceNav::kStoryboard, TTIAdvanceNav::kIdentifier,
                                [] { return std::make_shared<TTIAdvanceNav>(std::make_shared<TTIAdvanceFeatureViewController>()); });
    Storyboard::registerFactory(TTIEditBottomViewController::kStoryboard, TTIEditBottomViewController::kIdentifier, [] {
        auto sheet = std::make_shared<TTIEditBottomViewController>();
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

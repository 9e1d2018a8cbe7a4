/*
 * Opens the prompt generator, or the terms sheet while the terms have not been viewed. Both
 * screens are looked up by storyboard identifier, and if one is not registered the call ends
 * without effect.
 */
#include "features/prompt/photo_to_prompt/PromptGeneratorOpening.h"

#include "data/config/StandardDefaults.h"
#include "features/prompt/photo_to_prompt/PromptGeneratorConfigurable.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Storyboard.h"
#include "platform/kit/ViewController.h"

namespace ornivel {

void openPromptGeneratorOrTerms(ViewController& host, GeneratePromptDelegate* delegate)
{
    // The delegate is used on this path alone; the terms sheet does not receive it.
    if (StandardDefaults::shared().isTosViewed()) {
        pushPromptGenerator(host, delegate);
        return;
    }
    // The sheet opens by identifier once it is registered.
    const QString terms = QStringLiteral("pgInfoViewController");
    if (!Storyboard::contains(PromptGeneratorConfigurable::kStoryboard, terms)) return;
    auto sheet = Storyboard(PromptGeneratorConfigurable::kStoryboard).instantiate(terms);
    sheet->setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
    sheet->setModalTransitionStyle(ModalTransitionStyle::CrossDissolve);
    host.present(sheet, true);
}

void pushPromptGenerator(ViewController& host, GeneratePromptDelegate* delegate)
{
    const QString& board = PromptGeneratorConfigurable::kStoryboard;
    NavigationController* navigation = host.navigationController();
    // Pushing needs a navigation controller around the host, and both conditions are checked
    // before a generator is built.
    if (!navigation || !Storyboard::contains(board, PromptGeneratorConfigurable::kIdentifier)) return;
    auto generator = Storyboard(board).instantiate(PromptGeneratorConfigurable::kIdentifier);
    // A registered screen that does not implement the interface is still pushed, just without a
    // delegate.
    if (auto* configurable = dynamic_cast<PromptGeneratorConfigurable*>(generator.get())) configurable->setDelegate(delegate);
    navigation->pushViewController(generator, true);
}

} // namespace ornivel

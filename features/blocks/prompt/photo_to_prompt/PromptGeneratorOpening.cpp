/*
 * Opens the prompt generator for a host screen, or a cross-dissolving terms sheet while the stored
 * terms flag is unset. On the sheet path the delegate argument goes unused, so the host must
 * supply it again when it calls pushPromptGenerator after acceptance.
 */
#include "features/blocks/prompt/photo_to_prompt/PromptGeneratorOpening.h"

#include "data/config/StandardDefaults.h"
#include "features/blocks/prompt/photo_to_prompt/PromptGeneratorConfigurable.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controllers/ViewController.h"

namespace ornivel {

void openPromptGeneratorOrTerms(ViewController& host, GeneratePromptDelegate* delegate)
{
    if (StandardDefaults::shared().isTosViewed()) {
        pushPromptGenerator(host, delegate);
        return;
    }
    auto sheet = Storyboard(PromptGeneratorConfigurable::kStoryboard).instantiate(QStringLiteral("pgInfoViewController"));
    if (!sheet) return; // the storyboard has logged it
    sheet->setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
    sheet->setModalTransitionStyle(ModalTransitionStyle::CrossDissolve);
    host.present(sheet, true);
}

void pushPromptGenerator(ViewController& host, GeneratePromptDelegate* delegate)
{
    const QString& board = PromptGeneratorConfigurable::kStoryboard;
    NavigationController* navigation = host.navigationController();
    if (!navigation) return;
    auto generator = Storyboard(board).instantiate(PromptGeneratorConfigurable::kIdentifier);
    if (!generator) return; // the storyboard has logged it
    // The delegate is set before the push so that it is in place when the screen appears. A
    // controller without this interface is still pushed, just with no delegate.
    if (auto* configurable = dynamic_cast<PromptGeneratorConfigurable*>(generator.get())) configurable->setDelegate(delegate);
    navigation->pushViewController(generator, true);
}

} // namespace ornivel

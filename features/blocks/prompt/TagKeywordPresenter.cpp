/*
 * Makes the tag-keyword picker by its identifier, hands it the delegate, the selection and the tag
 * set, and presents it as a sheet. The settings are made before present(), so they are there when
 * the picker comes up.
 */
#include "features/blocks/prompt/TagKeywordPresenter.h"

#include "features/blocks/prompt/TagKeywordPicking.h"
#include "platform/kit/controllers/SheetDetent.h"
#include "platform/kit/controllers/SheetPresentationController.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controllers/ViewController.h"

namespace ornivel {

bool presentTagKeywords(ViewController* from, TagKeywordViewDelegate* delegate, const QStringList& selected, TagKeywordSet set)
{
    if (!from) return false;
    auto picker = Storyboard(TagKeywordPicking::kStoryboard).instantiate(TagKeywordPicking::kIdentifier);
    if (!picker) return false;
    // A controller of another type is still presented, just without these settings.
    if (auto* picking = dynamic_cast<TagKeywordPicking*>(picker.get())) {
        picking->setTagKeywordDelegate(delegate);
        picking->setSelectedKeywords(selected);
        if (set == TagKeywordSet::NegativePrompt) picking->useNegativePromptTags();
    }
    if (auto* sheet = picker->sheetPresentationController()) {
        sheet->setDetents({SheetDetent::large()});
        sheet->setPrefersGrabberVisible(true);
    }
    from->present(picker, true);
    // True means the picker was made and handed to present(), not that anything was chosen.
    return true;
}

} // namespace ornivel

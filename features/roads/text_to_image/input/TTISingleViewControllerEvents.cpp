// What the input does with each event of its controls, pickers and advanced-settings sheet.
#include "features/roads/text_to_image/input/TTISingleViewController.h"

#include "data/records/Style.h"
#include "features/blocks/prompt/PromptCustomTextView.h"
#include "features/blocks/prompt/photo_to_prompt/PromptGeneratorOpening.h"
#include "features/blocks/controls/AspectRatioView.h"
#include "features/blocks/controls/CFGScaleView.h"
#include "features/blocks/controls/HighResolutionView.h"
#include "features/blocks/controls/SeedView.h"
#include "features/blocks/prompt/history/NegativePromptView.h"
#include "features/blocks/controls/StepsView.h"
#include "features/blocks/controls/UnclipView.h"
#include "features/roads/text_to_image/input/TTISingleProtocol.h"
#include "platform/kit/lists/CollectionView.h"
#include "ui/analytics/AnalyticalManager.h"

#include <cmath>

namespace ornivel {

namespace {

// The inline and sheet handlers of a setting pass the same name, so a change of CFG counts as one
// event wherever it was made. The name must be a null-terminated Latin-1 string.
void logOnce(const char* name)
{
    AnalyticalManager::shared().logEventOnce(QString::fromLatin1(name));
}

// Turns a null Image into an empty optional, so that has_value() on the stored field means there
// is a real picture.
std::optional<Image> imageOrNone(const Image& image)
{
    return image.isNull() ? std::nullopt : std::optional<Image>(image);
}

} // namespace

// Prompt box.

void TTISingleViewController::promptTextInLimit(bool)
{
    // The flag is not used; the button state is worked out afresh.
    updateGenerateButtonState();
}

// The box reports the new text and the text being edited through this one call.
void TTISingleViewController::promptTextDidChange(const QString& text)
{
    viewModel.prompt = text;
    viewModel.TTIDetailObject.prompt = text;
    // The host is told last, so if it reads viewModel back during the call it finds the new text.
    if (auto* host = delegate()) host->promptTextDidChange(text);
}

void TTISingleViewController::promptTextCleared()
{
    viewModel.prompt.clear();
    viewModel.TTIDetailObject.prompt = QString();
}

void TTISingleViewController::openPromptGenerator()
{
    // The screen passes itself twice, as the controller to open from and as the delegate that
    // receives the answer.
    m_rules.openPromptGenerator(*this, this);
}

void TTISingleViewController::didAcceptTerms()
{
    // Goes straight to the generator instead of back through m_rules, since the terms have just
    // been accepted.
    pushPromptGenerator(*this, this);
}

void TTISingleViewController::didGeneratePrompt(const QString& prompt)
{
    viewModel.prompt = prompt;
    viewModel.TTIDetailObject.prompt = prompt;
    // The prompt is stored first and the box filled afterwards, so the text is kept even when
    // there is no box yet.
    if (m_promptView) m_promptView->setPromptAndEdit(prompt);
}

void TTISingleViewController::keywordsDidChange(const QStringList& keywords)
{
    logOnce("Tag_Keywords");
    // Only the mirror is written; the job's prompt text does not change with the keywords.
    viewModel.keywords = keywords;
}

void TTISingleViewController::randomPromptApplied()
{
    if (auto* host = delegate()) host->randomPromptApplied();
}

void TTISingleViewController::promptViewHeightDidChange(PromptCustomTextView*)
{
    if (auto* host = delegate()) host->promptViewHeightDidChange();
}

// Nothing to store when editing ends, because promptTextDidChange has already recorded the text
// while it was being typed.
void TTISingleViewController::promptEditingDidEnd(PromptCustomTextView*, const QString&) {}

void TTISingleViewController::promptEditingDidChange(bool) {}

// Inline controls.

void TTISingleViewController::cfgValueDidChange(float value)
{
    logOnce("CFG_Scale");
    viewModel.cfg = value;
    viewModel.TTIDetailObject.cfg = value;
    updateAdvanceSettingsUsage();
}

void TTISingleViewController::stepsValueDidChange(float value)
{
    logOnce("Steps_Scale");
    // The control reports a float but a job needs a whole number of steps. The fraction is
    // dropped, not rounded, so 20.7 gives 20, and both copies receive that same integer.
    const qint64 steps = qint64(std::trunc(value));
    viewModel.steps = steps;
    viewModel.TTIDetailObject.steps = steps;
    updateAdvanceSettingsUsage();
}

void TTISingleViewController::negativePromptDidChange(const QString& text)
{
    viewModel.negativePrompt = text;
    viewModel.TTIDetailObject.negative_prompt = text;
    updateAdvanceSettingsUsage();
}

void TTISingleViewController::negativePromptTagsDidChange(const QStringList& tags)
{
    // Tags are kept apart from the typed negative prompt and do not alter the job's
    // negative_prompt here.
    viewModel.negativeKeywords = tags;
}

void TTISingleViewController::seedDidChange(std::optional<quint64> seed)
{
    viewModel.seed = seed;
    viewModel.TTIDetailObject.seed = seed;
    updateAdvanceSettingsUsage();
}

void TTISingleViewController::fixedSeedDidChange(bool fixed)
{
    // Stores only the switch. The seed value itself arrives separately through seedDidChange.
    viewModel.isFixSeedEnabled = fixed;
    viewModel.TTIDetailObject.isFixedSeedEnabled = fixed;
}

void TTISingleViewController::highResDidChange(bool isOn)
{
    logOnce("High_Resolution_Toggle");
    viewModel.isHighResOn = isOn;
    // The mirror keeps a bool, but the job field takes a number, so on becomes 1 and off becomes
    // 0.
    viewModel.TTIDetailObject.high_res_results = isOn ? 1 : 0;
    updateAdvanceSettingsUsage();
}

void TTISingleViewController::aspectRatioDidChange(const QString& ratio)
{
    logOnce("HS_Aspect_Ratio");
    viewModel.aspectRatio = ratio;
    viewModel.TTIDetailObject.aspect_ratio = ratio;
    updateAdvanceSettingsUsage();
}

void TTISingleViewController::unclipImageDidChange(const Image& image)
{
    viewModel.unclipImage = imageOrNone(image);
    // Copied from the mirror after the null check, so both hold the same answer, including none.
    viewModel.TTIDetailObject.unclipImage = viewModel.unclipImage;
    updateAdvanceSettingsUsage();
}

// Model and style.

void TTISingleViewController::applySelectedStyle(const Style& style)
{
    viewModel.styleIdentifierId = style.id;
    viewModel.TTIDetailObject.styleIdentifierId = style.id;
    // The chip's name is looked up from the id, not taken from the record that was passed in.
    setStyleName(styleName(style.id));
}

void TTISingleViewController::applySelectedModel(const Model& model)
{
    // Picking the current model again stops here, so its settings are not reapplied and the host
    // hears nothing.
    if (model.id == viewModel.modelIdentifier) return;
    viewModel.modelIdentifier = model.id;
    viewModel.TTIDetailObject.modelIdentifier = model.id;
    const auto found = findModel(model.id);
    // The lookup may find nothing and a found record may lack a name; both cases pass an empty
    // name on.
    setModelName(found ? found->name : std::nullopt);
    updateUnclipView(model);
    // Must come before the next call, which takes no argument and so can learn of the new model
    // only from stored state.
    selectedModel = model;
    updateSettingsForSelectedModel();
    if (auto* host = delegate()) host->didSelectModel(this, model);
}

void TTISingleViewController::removeUnclipImage()
{
    viewModel.unclipImage.reset();
    viewModel.TTIDetailObject.unclipImage.reset();
    // Setting the field alone does not ask the view to redraw; reloadImage does that, so the two
    // lines belong together in this order.
    unclipView()->image = Image();
    unclipView()->reloadImage();
}

// Advanced-settings sheet: its value events redraw the inline view too; it reports usage itself.

void TTISingleViewController::advanceAspectRatioPinChanged(bool pinned)
{
    aspectRatioView()->setVisible(pinned);
}

void TTISingleViewController::advanceNegativePromptPinChanged(bool pinned)
{
    negativePromptView()->setVisible(pinned);
}

void TTISingleViewController::advanceCFGPinChanged(bool pinned)
{
    cfgView()->setVisible(pinned);
}

void TTISingleViewController::advanceSeedPinChanged(bool pinned)
{
    seedView()->setVisible(pinned);
}

void TTISingleViewController::advanceHighResPinChanged(bool)
{
    // The pin flag is dropped because the visibility is decided in one overridable method, not by
    // the flag alone.
    updateHighResViewVisibility();
}

void TTISingleViewController::advanceStepsPinChanged(bool)
{
    updateStepsViewVisibility();
}

void TTISingleViewController::advanceUnclipPinChanged(bool)
{
    unclipView()->hide();
}

void TTISingleViewController::advanceAspectRatioChanged(const QString& ratio)
{
    viewModel.aspectRatio = ratio;
    viewModel.TTIDetailObject.aspect_ratio = ratio;
    // selectedAspectRatioIndex takes no argument and works from viewModel, so the new ratio has to
    // be stored before this line.
    setAspectIndex(viewModel.selectedAspectRatioIndex());
}

void TTISingleViewController::advanceNegativePromptChanged(const QString& text)
{
    negativePromptView()->setNegativeText(text);
    viewModel.negativePrompt = text;
    viewModel.TTIDetailObject.negative_prompt = text;
}

void TTISingleViewController::advanceSeedChanged(std::optional<quint64> seed)
{
    seedView()->setSeed(seed);
    viewModel.seed = seed;
    viewModel.TTIDetailObject.seed = seed;
}

void TTISingleViewController::advanceCFGChanged(float value)
{
    logOnce("CFG_Scale");
    // Despite its name, setSteps on this view receives the CFG value, not a step count.
    cfgView()->setSteps(value);
    viewModel.cfg = value;
    viewModel.TTIDetailObject.cfg = value;
}

void TTISingleViewController::advanceHighResChanged(bool isOn)
{
    logOnce("High_Resolution_Toggle");
    highResView()->isOn = isOn;
    // isOn is a plain field, so the toggle has to be told to redraw after it is set.
    highResView()->updateToggle();
    viewModel.isHighResOn = isOn;
    viewModel.TTIDetailObject.high_res_results = isOn ? 1 : 0;
}

void TTISingleViewController::advanceSettingsUpdated(bool updated)
{
    // Kept as well as shown, as the inline controls do, so the dot survives this screen.
    m_rules.reportUsage(updated);
}

void TTISingleViewController::advanceStepsChanged(int steps)
{
    logOnce("Steps_Scale");
    viewModel.steps = steps;
    viewModel.TTIDetailObject.steps = steps;
    // The sheet already sends an int, so no truncation is needed. The value is assigned before
    // updateIsUpdated so that the view judges the new number, not the old one.
    stepsView()->assignSteps(steps);
    stepsView()->updateIsUpdated();
}

void TTISingleViewController::advanceNegativeTagsChanged(const QStringList& tags)
{
    viewModel.negativeKeywords = tags;
    negativePromptView()->keywords = tags;
    // The count is kept separately from the list and must be set with it: three tags give 3, an
    // empty list gives 0. updateTagCount follows once both are in place.
    negativePromptView()->tagCount = int(tags.size());
    negativePromptView()->updateTagCount();
}

void TTISingleViewController::advanceUnclipImageChanged(const std::optional<Image>& image)
{
    // The view holds a plain Image, so an empty optional becomes a null Image, the reverse of
    // imageOrNone.
    unclipView()->image = image.value_or(Image());
    unclipView()->reloadImage();
    viewModel.unclipImage = image;
    viewModel.TTIDetailObject.unclipImage = image;
}

void TTISingleViewController::advanceFixedSeedChanged(bool fixed)
{
    viewModel.isFixSeedEnabled = fixed;
    viewModel.TTIDetailObject.isFixedSeedEnabled = fixed;
}

void TTISingleViewController::advanceSettingsWillDisappear()
{
    // Tips are refreshed once as the sheet goes away, since none of its value handlers does so on
    // each change.
    refreshSettingTips();
}

} // namespace ornivel

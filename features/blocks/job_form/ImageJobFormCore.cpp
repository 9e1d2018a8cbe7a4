/*
 * Builds the shared form of an image job, writes each edit straight into the job, and runs the
 * checks before a result is made. The job's fields live elsewhere and are reached through the
 * pointers in m_fields, so a subclass has to call bindJob before values are shown or edits arrive.
 * Edits come from the form's own controls through delegate calls, or from the advanced-settings
 * sheet through the sheet methods, which also update the matching control. Whether Generate is
 * available, what counts as advanced usage and whether a prompt is admitted are decided by
 * m_rules.
 */
#include "features/blocks/job_form/ImageJobFormCore.h"

#include "features/blocks/prompt/ExplicitWordFilter.h"
#include "features/blocks/prompt/history/NegativePromptView.h"
#include "features/blocks/prompt/PromptCustomTextView.h"
#include "features/blocks/prompt/photo_to_prompt/PromptGeneratorOpening.h"
#include "features/blocks/image_import/ImageImportView.h"
#include "features/blocks/controls/CFGScaleView.h"
#include "features/blocks/controls/SeedView.h"
#include "platform/core/Image.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/CheckBox.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/input/TapGestureRecognizer.h"
#include "ui/analytics/AnalyticalManager.h"
#include "ui/controls/ChooseSettingView.h"
#include "ui/controls/GenerateButtonView.h"
#include "ui/style/UIColor.h"
#include "ui/style/ViewTree.h"

#include <QVBoxLayout>

#include <utility>

namespace ornivel {

// Only the name and the rules are set here. The control pointers stay null until loadView runs.
ImageJobFormCore::ImageJobFormCore(const QString& objectName, ImageJobFormTraits traits)
    : m_rules(std::move(traits))
{
    setObjectName(objectName);
}

ImageJobFormCore::~ImageJobFormCore() = default;

void ImageJobFormCore::logOnce(const QString& name) const { AnalyticalManager::shared().logEventOnce(name); }

void ImageJobFormCore::loadView()
{
    auto* root = new LayerView;
    root->layer().setBackgroundColor(UIColor::orNeutral(UIColor::surface()));
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(16);
    // Names a control, appends it to the column and returns it with its own type, so the order of
    // the calls below is the order on screen.
    auto add = [&](auto* control, const QString& name) {
        control->setObjectName(name);
        column->addWidget(control);
        return control;
    };
    m_imageImportView = add(new ImageImportView(root), QStringLiteral("imageImportView"));
    // The feature's own controls are made while the view is still being built, so
    // makeExtraControls can count only on the picture panel existing. Work that needs the other
    // controls belongs in setupExtraControls.
    for (QWidget* extra : makeExtraControls(root)) column->addWidget(extra);
    m_cfgView = add(new CFGScaleView(root), QStringLiteral("cfgView"));
    m_seedView = add(new SeedView(root), QStringLiteral("seedView"));
    m_negativePromptView = add(new NegativePromptView(root), QStringLiteral("negativePromptView"));
    m_promptView = add(new PromptCustomTextView(root), QStringLiteral("promptView"));
    m_advanceSettingsView = add(new ChooseSettingView(root), traits().advanceSettingsName);
    m_generateButtonView = add(new GenerateButtonView(root), QStringLiteral("generateButtonView"));
    m_generateButtonView->setFixedHeight(int(GenerateButtonView::kHeight));
    // The rules work on these three controls, so they are attached only after all three have been
    // created.
    m_rules.attach(m_promptView, m_advanceSettingsView, m_generateButtonView);
    setView(root);
}

void ImageJobFormCore::viewDidLoad() { setupViews(); }

void ImageJobFormCore::setupViews()
{
    m_imageImportView->setIsRemix(traits().isRemix);
    // This empties the panel only; the picture held by the job is not touched.
    m_imageImportView->setImage(std::nullopt);
    m_imageImportView->delegate.reset(this);
    m_negativePromptView->setEnableTags(false);
    m_promptView->delegate = this;
    m_cfgView->setDelegate(this);
    m_seedView->setDelegate(this);
    m_negativePromptView->setDelegate(this);
    m_cfgView->featureType = traits().feature;
    m_seedView->featureType = traits().feature;
    // Pins change only in the advanced-settings sheet.
    m_cfgView->setPinHidden(true);
    m_seedView->setPinHidden(true);
    m_negativePromptView->setPinHidden(true);
    (new TapGestureRecognizer(m_advanceSettingsView))->addAction([this](GestureRecognizer&) { presentAdvanceSettings(); });
    (new TapGestureRecognizer(m_generateButtonView))->addAction([this](GestureRecognizer&) {
        // The recognizer sits on the whole Generate view, so availability is checked at the moment
        // of the tap. didTapGenerate does not check it again.
        if (m_rules.isGenerateEnabled()) m_rules.sendJob(*this, [this] { didTapGenerate(); });
    });
    m_promptView->setIsTagsHidden(true);
    m_promptView->setIsRandomPromptHidden(true);
    m_promptView->setIsGeneratePromptHidden(true);
    m_promptView->tagView()->hide();
    m_promptView->randomBtn()->hide();
    m_promptView->generatePromptBtn()->hide();
    // This runs last, so a feature finds the shared controls set up and can override what was set
    // above.
    setupExtraControls();
}

// Dereferences the bound pointers without a check, so bindJob must come first. The picture is not
// shown here; it counts only towards whether Generate is available.
void ImageJobFormCore::showJobValues()
{
    m_cfgView->setSteps(*m_fields.cfg);
    m_negativePromptView->setNegativeText(m_fields.negativePrompt->value_or(QString()));
    m_seedView->setSeed(*m_fields.seed);
    m_promptView->setPrompt(*m_fields.prompt);
    updateGenerateButtonState();
}

// Call this after each change to the picture or the prompt, since both go into the decision. The
// subclass hears the outcome each time, not only when it changes.
void ImageJobFormCore::updateGenerateButtonState()
{
    generateAvailabilityChanged(m_rules.updateGenerate(m_fields.image->has_value(), *m_fields.prompt));
}

void ImageJobFormCore::didTapGenerate()
{
    // Ends any text editing first, before the prompt is read from the job.
    endEditing(view());
    const ExplicitWordMatch match = ExplicitWordFilter::checkPrompt(*m_fields.prompt);
    *m_fields.explicitWords = match.words;
    // The words found have been stored by now, replacing those of the previous attempt whether or
    // not there are any. If the rules refuse the prompt, the user stays on the form.
    if (m_rules.admitPrompt(match.words)) showResult();
}

void ImageJobFormCore::openPromptGenerator() { m_rules.openPromptGenerator(*this, this); }

// Opens the generator directly and does not go through m_rules again, since the terms have just
// been accepted.
void ImageJobFormCore::didAcceptTerms() { pushPromptGenerator(*this, this); }

void ImageJobFormCore::didGeneratePrompt(const QString& prompt)
{
    *m_fields.prompt = prompt;
    // The prompt may arrive before the view is loaded. The job has it by then, and showJobValues
    // can put it in the box later.
    if (m_promptView) m_promptView->setPromptAndEdit(prompt);
    updateGenerateButtonState();
}

// One changed control is enough, whether shared or added by the feature. The result is worked out
// afresh each time, so it goes back to false once all of them report no change.
void ImageJobFormCore::markAdvancedSettingsUsage()
{
    const bool used = m_negativePromptView->isUpdated() || m_cfgView->isUpdated() || m_seedView->isUpdated()
                      || extraControlsUpdated();
    m_rules.reportUsage(used);
}

void ImageJobFormCore::promptTextDidChange(const QString& text)
{
    *m_fields.prompt = text;
    updateGenerateButtonState();
}

void ImageJobFormCore::promptTextCleared()
{
    m_fields.prompt->clear();
    updateGenerateButtonState();
}

void ImageJobFormCore::seedDidChange(std::optional<quint64> seed)
{
    // Usage is judged from the state of the controls, not from the job, so it can be reported
    // before the new value is stored.
    markAdvancedSettingsUsage();
    *m_fields.seed = seed;
}

void ImageJobFormCore::cfgValueDidChange(float value)
{
    markAdvancedSettingsUsage();
    *m_fields.cfg = value;
}

void ImageJobFormCore::negativePromptDidChange(const QString& text)
{
    markAdvancedSettingsUsage();
    *m_fields.negativePrompt = text;
}

// In the form a pin decides whether the control is visible. Hiding it leaves its value in the job.
void ImageJobFormCore::sheetNegativePromptPinChanged(bool pinned) { m_negativePromptView->setVisible(pinned); }
void ImageJobFormCore::sheetCfgPinChanged(bool pinned) { m_cfgView->setVisible(pinned); }
void ImageJobFormCore::sheetSeedPinChanged(bool pinned) { m_seedView->setVisible(pinned); }

// A change made in the sheet has to reach both places: the control, so that the form shows it, and
// the job, which is what gets used.
void ImageJobFormCore::sheetNegativePromptChanged(const QString& text)
{
    m_negativePromptView->setNegativeText(text);
    *m_fields.negativePrompt = text;
}

void ImageJobFormCore::sheetSeedChanged(std::optional<quint64> seed)
{
    m_seedView->setSeed(seed);
    *m_fields.seed = seed;
}

void ImageJobFormCore::sheetCfgChanged(float value)
{
    logOnce(traits().cfgEvent);
    m_cfgView->setSteps(value);
    *m_fields.cfg = value;
}

void ImageJobFormCore::sheetAdvanceSettingsUsed(bool used)
{
    // The sheet has already worked out whether its settings were used, so its answer is passed on
    // as it is and the form's controls are not consulted.
    m_rules.reportUsage(used);
}

void ImageJobFormCore::sheetSeedFixedChanged(bool fixed)
{
    m_seedView->checkBoxFixed()->setSelected(fixed);
    *m_fields.isFixedSeed = fixed;
}

} // namespace ornivel

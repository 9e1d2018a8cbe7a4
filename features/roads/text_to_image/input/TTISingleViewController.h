/*
 * Ties a set of separate controls into one screen by acting as the delegate of each of them. An
 * event arrives through a delegate override, is written to viewModel, and then, depending on the
 * event, redraws a view, refreshes the usage state or is passed to the host behind delegate(). The
 * same setting can change in two places, inline or in the advanced sheet, so most settings have a
 * pair of handlers, and the sheet's value handlers mostly also push the value into the inline
 * view. The outlets start out null, so the views must exist before events that touch them arrive.
 */
#pragma once

#include "data/records/Model.h"
#include "features/blocks/job_form/ImageJobFormRules.h"
#include "features/blocks/prompt/photo_to_prompt/pgInfoDelegate.h"
#include "features/blocks/prompt/history/NegativePromptDelegate.h"
#include "features/blocks/prompt/photo_to_prompt/GeneratePromptDelegate.h"
#include "features/blocks/prompt/promptTextDelegate.h"
#include "features/roads/text_to_image/TTISingleViewModel.h"
#include "features/blocks/advanced/TTIAdvanceDelegate.h"
#include "features/blocks/controls/CFGDelegate.h"
#include "features/blocks/controls/HighResolutionDelegate.h"
#include "features/blocks/controls/SeedDelegate.h"
#include "features/blocks/controls/StepsDelegate.h"
#include "features/blocks/controls/UnclipViewDelegate.h"
#include "features/blocks/controls/aspectViewDelegate.h"
#include "features/blocks/pickers/ModelSelectionDelegate.h"
#include "features/blocks/pickers/ModelStyleViewDelegate.h"
#include "features/blocks/pickers/StyleSelectionDelegate.h"
#include "features/roads/text_to_image/input/TTIResultDelegate.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/base/WeakDelegate.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace ornivel {

// Forward declarations are enough here because the views are used only through pointers and Style
// only through references. A source file that calls into one of them has to include its header.
class AspectRatioView;
class CFGScaleView;
class ChooseSettingView;
class GenerateButtonView;
class HighResolutionView;
class ModelStyleView;
class PromptCustomTextView;
class SeedView;
class NegativePromptView;
class StepsView;
class TTISingleProtocol;
class UnclipView;
struct Style;

// The text-to-image input: the prompt box, the model and style chips, the pinned advanced
// settings, the advanced-settings entry and the generate button. It keeps its own job in the view
// model; every user choice goes into the view-model mirror and into that job, and Generate hands a
// copy of it to a new result screen, so later edits here never reach a job already sent.
class TTISingleViewController : public ViewController,
                                public promptTextDelegate,
                                public GeneratePromptDelegate,
                                public CFGDelegate,
                                public StepsDelegate,
                                public SeedDelegate,
                                public HighResolutionDelegate,
                                public aspectViewDelegate,
                                public UnclipViewDelegate,
                                public NegativePromptDelegate,
                                public TTIAdvanceDelegate,
                                public ModelSelectionDelegate,
                                public ModelStyleViewDelegate,
                                public StyleSelectionDelegate,
                                public TTIResultDelegate,
                                public pgInfoDelegate {
    Q_OBJECT
public:
    // The banned words a prompt holds, in list order; empty when it may be sent.
    using ExplicitWordCheck = std::function<QStringList(const QString& prompt)>;
    // Static, so the check can be installed and a prompt tested without an instance of the screen.
    static void setExplicitWordCheck(ExplicitWordCheck check);
    static QStringList findExplicitWords(const QString& prompt);

    TTISingleViewController();
    ~TTISingleViewController() override;

    // The event handlers test this for null before each call, so the screen also works with no
    // host attached. New calls to the host should keep that test.
    TTISingleProtocol* delegate() const { return m_delegate.get(); }
    void setDelegate(TTISingleProtocol* delegate) { m_delegate.reset(delegate); }
    bool isGenerateButtonHidden = false;
    std::optional<TextToImageDetail> detailDataObject; // kept for the result screen
    // Most settings live here twice, as a mirror field and as a field of TTIDetailObject. Code
    // that changes such a setting has to write both, or the screen and the job it sends would
    // disagree. The two keyword lists are the exception: their handlers write only the mirror.
    TTISingleViewModel viewModel;
    // The whole record of the chosen model, while viewModel keeps just its id. It is empty until a
    // model is set.
    std::optional<Model> selectedModel;

    // Outlets.
    UnclipView* unclipView() const { return m_unclipView; }
    // These getters hand back the raw pointer, which may still be null before the views are
    // assigned. The sheet handlers use it without a test.
    ModelStyleView* modelStyleView() const { return m_modelStyleView; }
    StepsView* stepsView() const { return m_stepsView; }
    HighResolutionView* highResView() const { return m_highResView; }
    SeedView* seedView() const { return m_seedView; }
    CFGScaleView* cfgView() const { return m_cfgView; }
    NegativePromptView* negativePromptView() const { return m_negativePromptView; }
    AspectRatioView* aspectRatioView() const { return m_aspectRatioView; }
    ChooseSettingView* advanceSettingView() const { return m_advanceSettingView; }
    PromptCustomTextView* promptView() const { return m_promptView; }
    GenerateButtonView* generateButtonView() const { return m_generateButtonView; }

    virtual void cancelSubscriptions();
    virtual void updateViewsFromDetail();
    // Takes the model as an argument because applySelectedModel calls it before selectedModel has
    // been replaced; an override should read the argument and not that field.
    virtual void updateUnclipView(const Model& model);
    virtual void setupViews();
    virtual void applyPinnedSettingsVisibility();
    virtual void didTapGenerate();
    virtual void pushResultScreen();
    // Has no parameter: the sheet's pin event calls it and drops the flag it received, so the
    // visibility must be worked out from stored state. updateStepsViewVisibility works the same
    // way.
    virtual void updateHighResViewVisibility();
    virtual void updateStepsViewVisibility();
    // Called by applySelectedModel once selectedModel holds the new record, so an override can
    // rely on that field.
    virtual void updateSettingsForSelectedModel();
    void presentAdvanceSettings();
    // Runs on each promptTextInLimit event, which discards its flag, so the button state has to
    // come from what the screen can read for itself.
    void updateGenerateButtonState();
    // The inline value handlers call this as their last step, after both copies of the value are
    // stored. The sheet's handlers do not call it; advanceSettingsUpdated takes its place there.
    void updateAdvanceSettingsUsage();
    void restoreAdvanceSettingsIndicator();
    void applySelectedStyle(const Style& style);
    void applySelectedModel(const Model& model);
    void didTapStyleSelection() override;
    void didTapModelSelection() override;

    // The pickers.
    void didSelectStyle(const Style& style) override { applySelectedStyle(style); }
    // Picker results go through the same apply methods that other code can call, so both routes
    // store the choice and update the chips alike.
    void didSelectModel(const Model& model) override { applySelectedModel(model); }
    void removeUnclipImage() override;

    // TTIResultDelegate.
    void loadDetail(const TextToImageDetail& detail) override;

    // promptTextDelegate.
    void promptTextInLimit(bool inLimit) override;
    void promptTextDidChange(const QString& text) override;
    void promptTextCleared() override;
    void openPromptGenerator() override;
    // pgInfoDelegate: the terms sheet this screen presented was accepted; the generator opens now.
    void didAcceptTerms() override;
    // GeneratePromptDelegate: the generator's pasted prompt becomes the prompt.
    void didGeneratePrompt(const QString& prompt) override;
    void keywordsDidChange(const QStringList& keywords) override;
    void randomPromptApplied() override;
    void promptViewHeightDidChange(PromptCustomTextView* view) override;
    void promptEditingDidEnd(PromptCustomTextView* view, const QString& text) override;
    void promptEditingDidChange(bool isEditing) override;

    // The inline controls.
    bool allowsComponentOnboarding() override { return true; }
    void negativePromptDidChange(const QString& text) override;
    // Pin events from the inline controls are ignored, here and in the other empty overrides of
    // this group. Showing or hiding a control is handled by the sheet's pin events further down.
    void negativePromptPinDidChange(bool) override {}
    void negativePromptTagsDidChange(const QStringList& tags) override;
    void cfgPinDidChange(bool) override {}
    void cfgValueDidChange(float value) override;
    void stepsPinDidChange(bool) override {}
    void stepsValueDidChange(float value) override;
    // An empty optional means no seed was given, which stays distinct from a seed of 0.
    void seedDidChange(std::optional<quint64> seed) override;
    void seedPinDidChange(bool) override {}
    void fixedSeedDidChange(bool fixed) override;
    void highResDidChange(bool isOn) override;
    void highResPinDidChange(bool) override {}
    void aspectRatioDidChange(const QString& ratio) override;
    void aspectRatioPinDidChange(bool) override {}
    // The inline control reports no picture as a null Image, whereas the sheet's matching event
    // uses an empty optional.
    void unclipImageDidChange(const Image& image) override;
    void unclipPinDidChange(bool) override {}

    // The advanced-settings sheet.
    void advanceAspectRatioPinChanged(bool pinned) override;
    void advanceNegativePromptPinChanged(bool pinned) override;
    void advanceCFGPinChanged(bool pinned) override;
    void advanceSeedPinChanged(bool pinned) override;
    void advanceHighResPinChanged(bool pinned) override;
    void advanceStepsPinChanged(bool pinned) override;
    void advanceUnclipPinChanged(bool pinned) override;
    void advanceAspectRatioChanged(const QString& ratio) override;
    void advanceNegativePromptChanged(const QString& text) override;
    void advanceSeedChanged(std::optional<quint64> seed) override;
    void advanceCFGChanged(float value) override;
    void advanceHighResChanged(bool isOn) override;
    void advanceSettingsUpdated(bool updated) override;
    void advanceStepsChanged(int steps) override;
    void advanceNegativeTagsChanged(const QStringList& tags) override;
    void advanceUnclipImageChanged(const std::optional<Image>& image) override;
    void advanceFixedSeedChanged(bool fixed) override;
    void advanceSettingsWillDisappear() override;

protected:
    void loadView() override;
    void viewWillLayoutSubviews() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    // Empty when there is no match, so callers must check the result before reading a name from
    // it.
    std::optional<Model> findModel(const std::optional<qint64>& id) const;
    std::optional<QString> styleName(const std::optional<qint64>& id) const;
    // Accepts an empty name, which applySelectedModel passes when the lookup finds no record.
    void setModelName(const std::optional<QString>& name);
    void setStyleName(const std::optional<QString>& name);
    void setAspectIndex(const std::optional<qsizetype>& index);
    void refreshSettingTips();
    // Inside the sheet handlers whose parameter is also called pinned, that bool hides this
    // function; a call there would need the class name in front.
    static bool pinned(int setting);

    // Read it through delegate(), which gives the plain pointer to test.
    WeakDelegate<TTISingleProtocol> m_delegate;
    // The outlet pointers begin as null so that code running before the views exist can detect it,
    // as didGeneratePrompt does with m_promptView.
    UnclipView* m_unclipView = nullptr;
    ModelStyleView* m_modelStyleView = nullptr;
    StepsView* m_stepsView = nullptr;
    HighResolutionView* m_highResView = nullptr;
    SeedView* m_seedView = nullptr;
    CFGScaleView* m_cfgView = nullptr;
    NegativePromptView* m_negativePromptView = nullptr;
    AspectRatioView* m_aspectRatioView = nullptr;
    ChooseSettingView* m_advanceSettingView = nullptr;
    PromptCustomTextView* m_promptView = nullptr;
    GenerateButtonView* m_generateButtonView = nullptr;
    // Shared form behaviour: openPromptGenerator starts through it, and the usage result from the
    // advanced sheet is reported to it.
    ImageJobFormRules m_rules;
};

} // namespace ornivel

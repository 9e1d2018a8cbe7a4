/*
 * Declares the remix form as one controller that is the delegate of its own controls and of the
 * screens it opens. Those callbacks meet in viewModel, whose job is the state they share; the
 * widgets only display it. Empty overrides mark reports the form does not act on. The view has to
 * be loaded before methods that touch a control are called, because the widget pointers are set in
 * loadView.
 */
#pragma once

#include "features/onboarding/help/pgInfoDelegate.h"
#include "features/prompt/NegativePromptDelegate.h"
#include "features/prompt/photo_to_prompt/GeneratePromptDelegate.h"
#include "features/prompt/promptTextDelegate.h"
#include "features/remix/IRSingleViewModel.h"
#include "features/remix/advanced/IRAdvanceDelegate.h"
#include "features/remix/controls/ImageImportDelegate.h"
#include "features/remix/controls/ImageStrenghtDelegate.h"
#include "features/remix/input/IRResultDelegate.h"
#include "features/remix/modes/ModeSelectionDelegate.h"
#include "features/text_to_image/controls/CFGDelegate.h"
#include "features/text_to_image/controls/SeedDelegate.h"
#include "features/text_to_image/pickers/ModelSelectionDelegate.h"
#include "features/text_to_image/pickers/ModelStyleViewDelegate.h"
#include "features/text_to_image/pickers/StyleSelectionDelegate.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/WeakDelegate.h"
#include "ui/photolab/PhotoLabDelegate.h"

#include <functional>
#include <optional>

namespace ornivel {

// Forward declarations are enough for the pointers and the weak delegate below; the full headers
// are included in the .cpp.
class CFGScaleView;
class ChooseSettingView;
class GenerateButtonView;
class ImageImportView;
class ImageStrengthView;
class IRSingleProtocol;
class ModeView;
class ModelStyleView;
class NegativePromptView;
class PromptCustomTextView;
class SeedView;

// The form of a remix job: the picture, model and style, mode, the pinned advanced settings,
// the prompt and Generate. Every change of a control goes into the view model's job at once;
// Generate checks the prompt, records it and pushes the result screen with a copy of the job.
// Also embedded at the bottom of the result screen, which hides Generate.
class IRSingleViewController : public ViewController,
                               public ImageImportDelegate,
                               public promptTextDelegate,
                               public PhotoLabDelegate,
                               public ImageStrenghtDelegate,
                               public SeedDelegate,
                               public CFGDelegate,
                               public NegativePromptDelegate,
                               public IRAdvanceDelegate,
                               public StyleSelectionDelegate,
                               public ModelSelectionDelegate,
                               public ModelStyleViewDelegate,
                               public ModeSelectionDelegate,
                               public IRResultDelegate,
                               public GeneratePromptDelegate,
                               public pgInfoDelegate {
    Q_OBJECT
public:
    static inline const QString kStoryboard = QStringLiteral("Home");
    static inline const QString kIdentifier = QStringLiteral("IRSingleViewController");

    IRSingleViewController();
    ~IRSingleViewController() override;

    // The embedding host, which may be absent: updateGenerateButtonState checks for null before it
    // reports.
    WeakDelegate<IRSingleProtocol> delegate;
    // Read when the view loads and again at each appearance; setting it in between has no effect
    // until the next appearance.
    bool isGenerateButtonHidden = false;
    std::optional<ImageRemixDetail> detailDataObject;
    // Holds the job in IRDetailObject. Changing it directly does not update the controls;
    // applyDetailToViews has to follow, and viewWillAppear calls it.
    IRSingleViewModel viewModel;

    // These getters return null until loadView has run, and the form keeps ownership of the
    // widgets.
    ImageImportView* imageImportView() const { return m_imageImportView; }
    ModelStyleView* modelStyleView() const { return m_modelStyleView; }
    ModeView* modeView() const { return m_modeView; }
    ChooseSettingView* advanceSettingsView() const { return m_advanceSettingsView; }
    SeedView* seedView() const { return m_seedView; }
    CFGScaleView* cfgView() const { return m_cfgView; }
    NegativePromptView* negativePromptView() const { return m_negativePromptView; }
    ImageStrengthView* strengthView() const { return m_strengthView; }
    PromptCustomTextView* promptView() const { return m_promptView; }
    GenerateButtonView* generateButtonView() const { return m_generateButtonView; }
    // The flag that the button's tap handler tests, kept in step with the button by
    // updateGenerateButtonState.
    bool isGenerateEnabled() const { return m_generateEnabled; }

    // Copies the whole job onto the controls, except the picture, which refreshInputImage sets
    // separately.
    void applyDetailToViews();
    void updatePinnedSettingsVisibility();
    // Call it after a change to the picture or the prompt; the other job values do not affect
    // whether Generate is available.
    void updateGenerateButtonState();
    void refreshInputImage();
    void openPhotoLab(bool newUpload);
    // Does not check readiness itself; the tap handler does that before calling it.
    void didTapGenerate();
    void pushResultScreen();
    void presentAdvanceSettings();
    void ModeSelection();
    // For changes made on the inline controls; the sheet sends its own result to
    // advanceSettingsUsed.
    void markAdvancedSettingsUsage();

    // ImageImportDelegate.
    void imageImportDidTapUpload() override { openPhotoLab(true); }
    // Editing starts from the stored original and the current crop, whereas uploading starts with
    // no picture.
    void imageImportDidTapEdit() override { openPhotoLab(false); }
    void imageImportDidTapRemove() override;
    // PhotoLabDelegate.
    void photoLabDidFinish(const ImageDataset& dataset) override;

    // promptTextDelegate.
    void promptTextInLimit(bool) override { updateGenerateButtonState(); }
    void promptTextDidChange(const QString& text) override;
    void promptTextCleared() override;
    void openPromptGenerator() override;
    // pgInfoDelegate: the terms sheet this screen presented was accepted; the generator opens now.
    void didAcceptTerms() override;
    // GeneratePromptDelegate: the generator's pasted prompt goes into the prompt box.
    void didGeneratePrompt(const QString& prompt) override;
    // Keywords do not enter the job, and setupViews hides the tags and the random prompt button in
    // this form.
    void keywordsDidChange(const QStringList&) override {}
    void randomPromptApplied() override {}
    void promptViewHeightDidChange(PromptCustomTextView*) override {}
    void promptEditingDidEnd(PromptCustomTextView*, const QString&) override {}
    void promptEditingDidChange(bool) override {}

    // The inline controls.
    void strengthPinDidChange(bool) override {}
    void strengthDidChange(float value) override;
    void seedDidChange(std::optional<quint64> seed) override;
    // The pin buttons of the inline controls are hidden in setupViews, so the pin reports in this
    // group have nothing to do.
    void seedPinDidChange(bool) override {}
    // Writes the flag straight into the job and leaves the usage mark as it was.
    void fixedSeedDidChange(bool fixed) override { viewModel.setIsFixedSeed(fixed); }
    void cfgPinDidChange(bool) override {}
    void cfgValueDidChange(float value) override;
    void negativePromptDidChange(const QString& text) override;
    void negativePromptPinDidChange(bool) override {}
    void negativePromptTagsDidChange(const QStringList&) override {}
    bool allowsComponentOnboarding() override { return false; }

    // The advanced-settings sheet.
    void strengthPinChanged(bool pinned) override;
    // The pin methods of this group change visibility only. A hidden control keeps its value, and
    // so does the job.
    void negativePromptPinChanged(bool pinned) override;
    void cfgPinChanged(bool pinned) override;
    void seedPinChanged(bool pinned) override;
    void strengthChanged(float value) override;
    void negativePromptChanged(const QString& text) override;
    // An empty optional means no seed was given; it is passed to the control and the job
    // unchanged.
    void seedChanged(std::optional<quint64> seed) override;
    void cfgChanged(float value) override;
    void advanceSettingsUsed(bool used) override;
    // Sets the check box as well as the job, since the change was made in the sheet and not on the
    // inline seed control.
    void seedFixedChanged(bool fixed) override;

    // The pickers and the mode list.
    void didTapStyleSelection() override;
    void didTapModelSelection() override;
    void didSelectStyle(const Style& style) override;
    void didSelectModel(const Model& model) override;
    void removeUnclipImage() override {}
    void didSelectMode(const Mode& mode) override;

    // IRResultDelegate: the job of the result screen's last run.
    void loadDetail(const ImageRemixDetail& detail) override { viewModel.IRDetailObject = detail; }

protected:
    // loadView creates the widgets that viewDidLoad then wires up, so a new control has to be
    // added there before setupViews can use it.
    void loadView() override;
    void viewDidLoad() override;
    // Refills the controls from the job each time, so a value that exists only in a widget is
    // overwritten here.
    void viewWillAppear(bool animated) override;

private:
    void setupViews();
    void showUsage(bool used);

    // Set once in loadView. The widgets belong to the root view through Qt's parent ownership, so
    // they are not deleted here.
    ImageImportView* m_imageImportView = nullptr;
    ModelStyleView* m_modelStyleView = nullptr;
    ModeView* m_modeView = nullptr;
    ChooseSettingView* m_advanceSettingsView = nullptr;
    SeedView* m_seedView = nullptr;
    CFGScaleView* m_cfgView = nullptr;
    NegativePromptView* m_negativePromptView = nullptr;
    ImageStrengthView* m_strengthView = nullptr;
    PromptCustomTextView* m_promptView = nullptr;
    GenerateButtonView* m_generateButtonView = nullptr;
    // The initial true is only a placeholder until loadView replaces it with the button's recorded
    // state.
    bool m_generateEnabled = true;
};

} // namespace ornivel

/*
 * Declares a screen that is its own delegate for the controls on it, the advanced sheet, the photo
 * lab, the prompt generator and the result screen. The callbacks ending in DidChange come mostly
 * from the form's own controls and those ending in Changed from the sheet; the two sets differ in
 * whether the form's control must be updated too. Callbacks with nothing to add to the job have
 * empty bodies. The control accessors return null until the view has been loaded.
 */
#pragma once

#include "features/inpainting/IPSingleViewModel.h"
#include "features/inpainting/advanced/IPAdvanceDelegate.h"
#include "features/inpainting/result/IPResultDelegate.h"
#include "features/onboarding/help/pgInfoDelegate.h"
#include "features/prompt/NegativePromptDelegate.h"
#include "features/prompt/photo_to_prompt/GeneratePromptDelegate.h"
#include "features/prompt/promptTextDelegate.h"
#include "features/remix/controls/ImageImportDelegate.h"
#include "features/text_to_image/controls/CFGDelegate.h"
#include "features/text_to_image/controls/SeedDelegate.h"
#include "platform/kit/ViewController.h"
#include "ui/photolab/PhotoLabDelegate.h"

namespace ornivel {

// Only pointers to these are held here, so their full headers are needed just in the source file.
class CFGScaleView;
class ChooseSettingView;
class GenerateButtonView;
class ImageImportView;
class NegativePromptView;
class PromptCustomTextView;
class SeedView;

// The form of an inpainting job: the picture with its painted mask from the photo lab, the
// pinned advanced settings, the prompt and Generate. Every change goes into the view model's job
// at once; Generate checks the prompt, records it and pushes the result screen with a copy of
// the job. Embedded in the inpainting start page.
class IPSingleViewController : public ViewController,
                               public ImageImportDelegate,
                               public promptTextDelegate,
                               public PhotoLabDelegate,
                               public SeedDelegate,
                               public CFGDelegate,
                               public NegativePromptDelegate,
                               public IPAdvanceDelegate,
                               public IPResultDelegate,
                               public GeneratePromptDelegate,
                               public pgInfoDelegate {
    Q_OBJECT
public:
    static inline const QString kStoryboard = QStringLiteral("Home");
    static inline const QString kIdentifier = QStringLiteral("IPSingleViewController");

    IPSingleViewController();
    ~IPSingleViewController() override;

    // Holds the job that the form edits. A caller that changes it directly has to call the
    // matching refresh or update method below, since the controls do not watch it.
    IPSingleViewModel viewModel;

    ImageImportView* imageImportView() const { return m_imageImportView; }
    SeedView* seedView() const { return m_seedView; }
    CFGScaleView* cfgView() const { return m_cfgView; }
    NegativePromptView* negativePromptView() const { return m_negativePromptView; }
    ChooseSettingView* advanceSettingView() const { return m_advanceSettingView; }
    PromptCustomTextView* promptView() const { return m_promptView; }
    GenerateButtonView* generateButtonView() const { return m_generateButtonView; }
    // The value cached by the last updateGenerateButtonState, not a fresh test of the job.
    bool isGenerateEnabled() const { return m_generateEnabled; }

    // Copies the values from the job into the controls and overwrites what they show.
    void refreshAdvancedSettingViews();
    void updateSettingsVisibility();
    void updateGenerateButtonState();
    // Works later, on the main queue, so the panel has not changed yet when this returns.
    void updateImagePreview();
    void openPhotoLab(bool newImage);
    void presentAdvanceSettings();
    // The word check is made here; calling showResult directly goes past it.
    void didTapGenerate();
    void showResult();
    // Clears picture and mask, while imageImportDidTapRemove clears just the picture.
    void closeImage();

    // Upload and edit share one path; the flag decides whether the lab starts empty or with the
    // current picture and mask.
    void imageImportDidTapUpload() override { openPhotoLab(true); }
    void imageImportDidTapEdit() override { openPhotoLab(false); }
    void imageImportDidTapRemove() override;
    void photoLabDidFinish(const ImageDataset& dataset) override;
    // The argument is not used, because the update asks the prompt view for the limit again
    // together with the other conditions.
    void promptTextInLimit(bool) override { updateGenerateButtonState(); }
    void promptTextDidChange(const QString& text) override;
    void promptTextCleared() override;
    void openPromptGenerator() override;
    // pgInfoDelegate: the terms sheet this screen presented was accepted; the generator opens now.
    void didAcceptTerms() override;
    // GeneratePromptDelegate: the generator's pasted prompt goes into the prompt box.
    void didGeneratePrompt(const QString& prompt) override;
    // None of these five touches the job or the Generate button; the prompt text itself arrives
    // through promptTextDidChange and promptTextCleared.
    void keywordsDidChange(const QStringList&) override {}
    void randomPromptApplied() override {}
    void promptViewHeightDidChange(PromptCustomTextView*) override {}
    void promptEditingDidEnd(PromptCustomTextView*, const QString&) override {}
    void promptEditingDidChange(bool) override {}
    void seedDidChange(std::optional<quint64> seed) override;
    // The form's pins are hidden in setupViews; visibility follows the sheet's seedPinChanged
    // instead.
    void seedPinDidChange(bool) override {}
    // Writes only to the job, as the form's own check box made the change; seedFixedChanged sets
    // the box as well.
    void fixedSeedDidChange(bool fixed) override { viewModel.setIsFixedSeed(fixed); }
    void cfgPinDidChange(bool) override {}
    void cfgValueDidChange(float value) override;
    void negativePromptDidChange(const QString& text) override;
    void negativePromptPinDidChange(bool) override {}
    void negativePromptTagsDidChange(const QStringList&) override {}
    bool allowsComponentOnboarding() override { return false; }
    void negativePromptPinChanged(bool pinned) override;
    void cfgPinChanged(bool pinned) override;
    void seedPinChanged(bool pinned) override;
    void negativePromptChanged(const QString& text) override;
    void seedChanged(std::optional<quint64> seed) override;
    void cfgChanged(float value) override;
    void advanceSettingsUsed(bool used) override;
    void seedFixedChanged(bool fixed) override;
    // The job of the result screen's last run.
    void loadDetail(const InpaintingDetail& detail) override { viewModel.IPDetailObject = detail; }

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void setupViews();
    // Changes just the mark on screen; the callers keep the shared flag in step.
    void showUsage(bool used);
    void markAdvancedSettingsUsage();

    // Set in loadView and owned by the root view through Qt's parent and child link, so none of
    // them is deleted here.
    ImageImportView* m_imageImportView = nullptr;
    SeedView* m_seedView = nullptr;
    CFGScaleView* m_cfgView = nullptr;
    NegativePromptView* m_negativePromptView = nullptr;
    ChooseSettingView* m_advanceSettingView = nullptr;
    PromptCustomTextView* m_promptView = nullptr;
    GenerateButtonView* m_generateButtonView = nullptr;
    // Must match the button's recorded state: an update that finds no difference from this flag
    // leaves the button alone.
    bool m_generateEnabled = false;
};

} // namespace ornivel

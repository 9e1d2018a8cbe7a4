/*
 * Declares the one object that the remix controls, pickers, advanced sheet, mode list and result
 * screen report to, each through its own small interface. Settings that every job form has are
 * passed on to the base class, whose sheet functions handle them. Settings that only remix has are
 * handled in this class. In both cases the result lands in viewModel, which holds the job. The
 * control pointers are null until makeExtraControls has run, so calls that touch the views need a
 * loaded form.
 */
#pragma once

#include "features/roads/remix/IRSingleViewModel.h"
#include "features/roads/remix/advanced/IRAdvanceDelegate.h"
#include "features/roads/remix/controls/ImageStrenghtDelegate.h"
#include "features/roads/remix/input/IRResultDelegate.h"
#include "features/roads/remix/modes/ModeSelectionDelegate.h"
#include "features/blocks/job_form/ImageJobFormCore.h"
#include "features/blocks/pickers/ModelSelectionDelegate.h"
#include "features/blocks/pickers/ModelStyleViewDelegate.h"
#include "features/blocks/pickers/StyleSelectionDelegate.h"
#include "platform/kit/base/WeakDelegate.h"

#include <functional>
#include <optional>

namespace ornivel {

class ImageStrengthView;
class IRSingleProtocol;
class ModeView;
class ModelStyleView;

// The form of a remix job: the picture, model and style, mode, the pinned advanced settings,
// the prompt and Generate. Generate pushes the result screen with a copy of the job.
// Also embedded at the bottom of the result screen, which hides Generate.
class IRSingleViewController : public ImageJobFormCore,
                               public ImageStrenghtDelegate,
                               public IRAdvanceDelegate,
                               public StyleSelectionDelegate,
                               public ModelSelectionDelegate,
                               public ModelStyleViewDelegate,
                               public ModeSelectionDelegate,
                               public IRResultDelegate {
    Q_OBJECT
public:
    static inline const QString kStoryboard = QStringLiteral("Home");
    static inline const QString kIdentifier = QStringLiteral("IRSingleViewController");

    IRSingleViewController();
    ~IRSingleViewController() override;

    // Set by a screen that embeds the form and wants to know when Generate may be enabled; may
    // stay empty.
    WeakDelegate<IRSingleProtocol> delegate;
    // Set it before the view appears: it is read when the controls are set up and on each
    // appearance.
    bool isGenerateButtonHidden = false;
    std::optional<ImageRemixDetail> detailDataObject;
    // Held by value, because the base class keeps pointers into its job for as long as the form
    // lives.
    IRSingleViewModel viewModel;

    ModelStyleView* modelStyleView() const { return m_modelStyleView; }
    ModeView* modeView() const { return m_modeView; }
    ChooseSettingView* advanceSettingsView() const { return advanceSettingsRow(); }
    ImageStrengthView* strengthView() const { return m_strengthView; }

    // Goes one way, from the job to the views; call it after changing the job from outside.
    void applyDetailToViews();
    void updatePinnedSettingsVisibility();
    void refreshInputImage();
    void openPhotoLab(bool newUpload) override;
    void pushResultScreen();
    void presentAdvanceSettings() override;
    void ModeSelection();

    // ImageImportDelegate.
    void imageImportDidTapRemove() override;
    // PhotoLabDelegate.
    void photoLabDidFinish(const ImageDataset& dataset) override;

    // The inline controls.
    void strengthPinDidChange(bool) override {}
    // Sent by the inline slider, while the similarly named strengthChanged below comes from the
    // sheet. The two differ in whether the inline view still has to be moved.
    void strengthDidChange(float value) override;

    // The advanced-settings sheet.
    void strengthPinChanged(bool pinned) override;
    // Negative prompt, CFG and seed belong to the shared form, so their sheet reports go straight
    // to it.
    void negativePromptPinChanged(bool pinned) override { sheetNegativePromptPinChanged(pinned); }
    void cfgPinChanged(bool pinned) override { sheetCfgPinChanged(pinned); }
    void seedPinChanged(bool pinned) override { sheetSeedPinChanged(pinned); }
    void strengthChanged(float value) override;
    void negativePromptChanged(const QString& text) override { sheetNegativePromptChanged(text); }
    void seedChanged(std::optional<quint64> seed) override { sheetSeedChanged(seed); }
    void cfgChanged(float value) override { sheetCfgChanged(value); }
    void advanceSettingsUsed(bool used) override { sheetAdvanceSettingsUsed(used); }
    void seedFixedChanged(bool fixed) override { sheetSeedFixedChanged(fixed); }

    // The pickers and the mode list.
    void didTapStyleSelection() override;
    void didTapModelSelection() override;
    void didSelectStyle(const Style& style) override;
    void didSelectModel(const Model& model) override;
    // Required by one of the interfaces; there is nothing for remix to do.
    void removeUnclipImage() override {}
    void didSelectMode(const Mode& mode) override;

    // IRResultDelegate: the job of the result screen's last run.
    void loadDetail(const ImageRemixDetail& detail) override { viewModel.IRDetailObject = detail; }

protected:
    QList<QWidget*> makeExtraControls(QWidget* parent) override;
    // Runs after makeExtraControls, since it uses the controls made there.
    void setupExtraControls() override;
    bool extraControlsUpdated() const override;
    void showResult() override { pushResultScreen(); }
    // The base form's hook. It shares its name with the method of IRSingleProtocol, which this
    // class does not implement but calls on its delegate.
    void generateAvailabilityChanged(bool ready) override;
    void viewWillAppear(bool animated) override;

private:
    // Owned by the parent widget given to makeExtraControls, so there is nothing to delete here.
    ModelStyleView* m_modelStyleView = nullptr;
    ModeView* m_modeView = nullptr;
    ImageStrengthView* m_strengthView = nullptr;
};

} // namespace ornivel

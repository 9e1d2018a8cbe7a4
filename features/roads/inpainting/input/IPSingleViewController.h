#pragma once

#include "features/roads/inpainting/IPSingleViewModel.h"
#include "features/roads/inpainting/advanced/IPAdvanceDelegate.h"
#include "features/roads/inpainting/result/IPResultDelegate.h"
#include "features/blocks/job_form/ImageJobFormCore.h"

namespace ornivel {

// The form of an inpainting job: the picture with its painted mask from the photo lab, the
// pinned advanced settings, the prompt and Generate. Generate pushes the result screen with a
// copy of the job. Embedded in the inpainting start page.
class IPSingleViewController : public ImageJobFormCore, public IPAdvanceDelegate, public IPResultDelegate {
    Q_OBJECT
public:
    static inline const QString kStoryboard = QStringLiteral("Home");
    static inline const QString kIdentifier = QStringLiteral("IPSingleViewController");

    IPSingleViewController();
    ~IPSingleViewController() override;

    IPSingleViewModel viewModel;

    ChooseSettingView* advanceSettingView() const { return advanceSettingsRow(); }

    void refreshAdvancedSettingViews();
    void updateSettingsVisibility();
    void updateImagePreview();
    void openPhotoLab(bool newImage) override;
    void presentAdvanceSettings() override;
    void showResult() override;
    void closeImage();

    void imageImportDidTapRemove() override;
    void photoLabDidFinish(const ImageDataset& dataset) override;
    void negativePromptPinChanged(bool pinned) override { sheetNegativePromptPinChanged(pinned); }
    void cfgPinChanged(bool pinned) override { sheetCfgPinChanged(pinned); }
    void seedPinChanged(bool pinned) override { sheetSeedPinChanged(pinned); }
    void negativePromptChanged(const QString& text) override { sheetNegativePromptChanged(text); }
    void seedChanged(std::optional<quint64> seed) override { sheetSeedChanged(seed); }
    void cfgChanged(float value) override { sheetCfgChanged(value); }
    void advanceSettingsUsed(bool used) override { sheetAdvanceSettingsUsed(used); }
    void seedFixedChanged(bool fixed) override { sheetSeedFixedChanged(fixed); }
    // The job of the result screen's last run.
    void loadDetail(const InpaintingDetail& detail) override { viewModel.IPDetailObject = detail; }

protected:
    void setupExtraControls() override;
    void viewWillAppear(bool animated) override;
};

} // namespace ornivel

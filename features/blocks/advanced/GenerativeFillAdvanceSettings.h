#pragma once

#include "features/blocks/advanced/TTIAdvanceDelegate.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace ornivel {

class HomeViewModel;
class TTIAdvanceFeatureViewController;
class ViewController;

// The advanced-settings sheet of the fill screen: the text-to-image sheet in its reduced
// image-editing form (negative prompt and guidance only, guidance from 3 to 15, no tips), in a
// medium sheet. It opens with the screen's current values and hands each change back as it is made.
class GenerativeFillAdvanceSettings : public TTIAdvanceDelegate {
public:
    static constexpr float kMinimumCFG = 3;
    static constexpr float kMaximumCFG = 15;

    std::function<void(const QString&)> onNegativePrompt;
    std::function<void(float)> onCFG;
    // The home state the sheet's controls read; the shared one unless set.
    std::shared_ptr<HomeViewModel> homeViewModel;

    // Presents the sheet from the screen; false when the sheet is not registered.
    bool present(ViewController& from, const std::optional<QString>& negativePrompt, float cfg);
    // What the reduced form shows of its two rows: no info buttons, the saved-prompt list as a
    // bare menu icon, a quiet guidance slider whose value shows beside it and in no bubble.
    static void applyImageEditingRows(TTIAdvanceFeatureViewController& settings);

    void advanceNegativePromptChanged(const QString& text) override;
    void advanceCFGChanged(float value) override;
    void advanceAspectRatioPinChanged(bool) override {}
    void advanceNegativePromptPinChanged(bool) override {}
    void advanceCFGPinChanged(bool) override {}
    void advanceSeedPinChanged(bool) override {}
    void advanceHighResPinChanged(bool) override {}
    void advanceStepsPinChanged(bool) override {}
    void advanceUnclipPinChanged(bool) override {}
    void advanceAspectRatioChanged(const QString&) override {}
    void advanceSeedChanged(std::optional<quint64>) override {}
    void advanceHighResChanged(bool) override {}
    void advanceSettingsUpdated(bool) override {}
    void advanceStepsChanged(int) override {}
    void advanceNegativeTagsChanged(const QStringList&) override {}
    void advanceUnclipImageChanged(const std::optional<Image>&) override {}
    void advanceFixedSeedChanged(bool) override {}
    void advanceSettingsWillDisappear() override {}
};

} // namespace ornivel

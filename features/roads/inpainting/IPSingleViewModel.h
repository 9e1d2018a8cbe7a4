#pragma once

#include "data/network/OrnivelError.h"
#include "features/blocks/jobs/InpaintingDetail.h"
#include "platform/reactive/Published.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace ornivel {

class HomeViewModel;

// The view model of the inpainting input: the job being edited. Each working copy reads and
// writes the field of the job it names, so the job always equals what the controls show; the
// model version stays the job's own. Main thread only.
class IPSingleViewModel {
public:
    explicit IPSingleViewModel(HomeViewModel& home);
    // Over the process-wide home state.
    IPSingleViewModel();

    // Takes the detail's job fields (not its fixed-seed flag) and the shared inpainting pictures.
    void applyDetail(const InpaintingDetail& detail);

    QStringList explicitDetectedWords; // banned words found by the last generate attempt
    InpaintingDetail IPDetailObject;

    const QString& prompt() const { return IPDetailObject.prompt; }
    void setPrompt(const QString& value) { IPDetailObject.prompt = value; }
    const std::optional<Image>& originalImage() const { return IPDetailObject.originalImage; }
    void setOriginalImage(const std::optional<Image>& value) { IPDetailObject.originalImage = value; }
    const std::optional<Image>& image() const { return IPDetailObject.image; }
    void setImage(const std::optional<Image>& value) { IPDetailObject.image = value; }
    const std::optional<Image>& mask() const { return IPDetailObject.mask; }
    void setMask(const std::optional<Image>& value) { IPDetailObject.mask = value; }
    std::optional<quint64> seed() const { return IPDetailObject.seed; }
    void setSeed(std::optional<quint64> value) { IPDetailObject.seed = value; }
    bool isFixedSeed() const { return IPDetailObject.isFixedSeed; }
    void setIsFixedSeed(bool value) { IPDetailObject.isFixedSeed = value; }
    const std::optional<QString>& negativePrompt() const { return IPDetailObject.negative_prompt; }
    void setNegativePrompt(const std::optional<QString>& value) { IPDetailObject.negative_prompt = value; }
    float cfg() const { return IPDetailObject.cfg; }
    void setCfg(float value) { IPDetailObject.cfg = value; }

    Published<std::optional<OrnivelError>> error;
    Published<std::optional<bool>> showProcessing;
    Published<std::optional<bool>> InternetStatus;
    Published<QList<Image>> Images; // the app's shared inpainting input pictures

private:
    HomeViewModel& m_home;
};

} // namespace ornivel

#pragma once

#include "data/config/RemoteConfigReaders.h"
#include "features/blocks/jobs/ImageRemixDetail.h"

#include <QStringList>

namespace ornivel {

class HomeViewModel;

// The view model of the remix input: the job being edited. Each mirror reads and writes the
// field of the job it names, so the job always equals what the controls show. Sends nothing: the
// screen hands a copy of IRDetailObject to the result screen. Main thread only.
class IRSingleViewModel {
public:
    // A default job, then loadDetail of it: the shared default style and the remote default model.
    explicit IRSingleViewModel(HomeViewModel& home, const RemoteConfigReaders& readers = RemoteConfigReaders::current());
    // Over the process-wide home state and the installed readers.
    IRSingleViewModel();

    // Takes the detail's job fields (not its model version, style id or fixed-seed flag, which
    // the edited job keeps) and fills a missing style and model with the defaults.
    void loadDetail(const ImageRemixDetail& detail);

    QStringList explicitDetectedWords; // banned words found by the screen's last check
    ImageRemixDetail IRDetailObject;

    const QString& prompt() const { return IRDetailObject.prompt; }
    void setPrompt(const QString& value) { IRDetailObject.prompt = value; }
    qint64 strength() const { return IRDetailObject.strength; }
    void setStrength(qint64 value) { IRDetailObject.strength = value; }
    const std::optional<Image>& image() const { return IRDetailObject.image; }
    void setImage(const std::optional<Image>& value) { IRDetailObject.image = value; }
    const std::optional<Image>& originalImage() const { return IRDetailObject.originalImage; }
    void setOriginalImage(const std::optional<Image>& value) { IRDetailObject.originalImage = value; }
    const QString& control() const { return IRDetailObject.control; }
    void setControl(const QString& value) { IRDetailObject.control = value; }
    std::optional<qint64> styleIdentifierId() const { return IRDetailObject.styleIdentifierId; }
    void setStyleIdentifierId(std::optional<qint64> value) { IRDetailObject.styleIdentifierId = value; }
    std::optional<qint64> modelIdentifier() const { return IRDetailObject.modelIdentifier; }
    void setModelIdentifier(std::optional<qint64> value) { IRDetailObject.modelIdentifier = value; }
    std::optional<quint64> seed() const { return IRDetailObject.seed; }
    void setSeed(std::optional<quint64> value) { IRDetailObject.seed = value; }
    bool isFixedSeed() const { return IRDetailObject.isFixedSeed; }
    void setIsFixedSeed(bool value) { IRDetailObject.isFixedSeed = value; }
    const std::optional<QString>& negativePrompt() const { return IRDetailObject.negative_prompt; }
    void setNegativePrompt(const std::optional<QString>& value) { IRDetailObject.negative_prompt = value; }
    float cfg() const { return IRDetailObject.cfg; }
    void setCfg(float value) { IRDetailObject.cfg = value; }

private:
    HomeViewModel& m_home;
    RemoteConfigReaders m_readers;
};

} // namespace ornivel

#pragma once

#include "platform/core/Image.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

namespace ornivel {

// How the advanced-settings sheet reports to the screen that presented it: one call per change,
// on the main thread. The sheet keeps no copy of the values.
class TTIAdvanceDelegate {
public:
    virtual ~TTIAdvanceDelegate() = default;
    virtual void advanceAspectRatioPinChanged(bool pinned) = 0;
    virtual void advanceNegativePromptPinChanged(bool pinned) = 0;
    virtual void advanceCFGPinChanged(bool pinned) = 0;
    virtual void advanceSeedPinChanged(bool pinned) = 0;
    virtual void advanceHighResPinChanged(bool pinned) = 0;
    virtual void advanceStepsPinChanged(bool pinned) = 0;
    virtual void advanceUnclipPinChanged(bool pinned) = 0;
    virtual void advanceAspectRatioChanged(const QString& ratio) = 0;
    virtual void advanceNegativePromptChanged(const QString& text) = 0;
    // None: a random seed.
    virtual void advanceSeedChanged(std::optional<quint64> seed) = 0;
    virtual void advanceCFGChanged(float value) = 0;
    virtual void advanceHighResChanged(bool isOn) = 0;
    // Whether any setting now differs from its default; sent after every value change.
    virtual void advanceSettingsUpdated(bool updated) = 0;
    virtual void advanceStepsChanged(int steps) = 0;
    virtual void advanceNegativeTagsChanged(const QStringList& tags) = 0;
    // None: the picture was removed.
    virtual void advanceUnclipImageChanged(const std::optional<Image>& image) = 0;
    virtual void advanceFixedSeedChanged(bool fixed) = 0;
    virtual void advanceSettingsWillDisappear() = 0;
};

} // namespace ornivel

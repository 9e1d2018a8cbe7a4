#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace ornivel {

// How the inpainting advanced-settings sheet reports every change to its host, at once.
class IPAdvanceDelegate {
public:
    virtual ~IPAdvanceDelegate() = default;
    virtual void negativePromptPinChanged(bool pinned) = 0;
    virtual void cfgPinChanged(bool pinned) = 0;
    virtual void seedPinChanged(bool pinned) = 0;
    virtual void negativePromptChanged(const QString& text) = 0;
    // None: the seed was cleared.
    virtual void seedChanged(std::optional<quint64> seed) = 0;
    virtual void cfgChanged(float value) = 0;
    // Whether any of the three controls differs from its default.
    virtual void advanceSettingsUsed(bool used) = 0;
    virtual void seedFixedChanged(bool fixed) = 0;
};

} // namespace ornivel

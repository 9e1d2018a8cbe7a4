#pragma once

#include <QString>

#include <optional>

namespace ornivel {

// The host of the remix advanced-settings sheet: the input screen or the remix edit sheet.
class IRAdvanceDelegate {
public:
    virtual ~IRAdvanceDelegate() = default;
    virtual void strengthPinChanged(bool pinned) = 0;
    virtual void negativePromptPinChanged(bool pinned) = 0;
    virtual void cfgPinChanged(bool pinned) = 0;
    virtual void seedPinChanged(bool pinned) = 0;
    virtual void strengthChanged(float value) = 0;
    virtual void negativePromptChanged(const QString& text) = 0;
    virtual void seedChanged(std::optional<quint64> seed) = 0;
    virtual void cfgChanged(float value) = 0;
    // True when at least one control differs from its default.
    virtual void advanceSettingsUsed(bool used) = 0;
    virtual void seedFixedChanged(bool fixed) = 0;
};

} // namespace ornivel

#pragma once

#include <QString>

namespace ornivel {

class StandardDefaults;

// One pinnable setting of an advanced-settings sheet: its title (also the pin's identity on the
// "Settings" page), its help text and the user default that holds its pin.
struct AdvanceSettingEntry {
    QString title;
    QString description;
    bool (StandardDefaults::*isPinned)() const = nullptr;
    bool (StandardDefaults::*storePinned)(bool) = nullptr;

    // The help texts the sheets share.
    static QString negativePromptDescription();
    static QString cfgDescription();
    static QString seedDescription();
};

} // namespace ornivel

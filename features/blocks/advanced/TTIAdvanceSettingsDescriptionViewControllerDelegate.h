#pragma once

#include "data/records/TextToImageAdvanceSetting.h"

#include <QList>

namespace ornivel {

// Hears the settings page's "Done": the settings the user wants pinned, in declaration order.
class TTIAdvanceSettingsDescriptionViewControllerDelegate {
public:
    virtual ~TTIAdvanceSettingsDescriptionViewControllerDelegate() = default;
    virtual void applyPinnedSettings(const QList<TextToImageAdvanceSetting>& pinned) = 0;
};

} // namespace ornivel

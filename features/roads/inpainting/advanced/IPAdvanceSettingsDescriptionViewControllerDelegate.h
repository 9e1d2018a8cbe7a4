#pragma once

#include "data/records/InpaintingAdvanceSettings.h"

#include <QList>

namespace ornivel {

class IPAdvanceSettingsDescriptionViewControllerDelegate {
public:
    virtual ~IPAdvanceSettingsDescriptionViewControllerDelegate() = default;
    // The pinned settings, in case order.
    virtual void updatePinnedSettings(const QList<InpaintingAdvanceSettings>& pinned) = 0;
};

} // namespace ornivel

#pragma once

#include "data/records/ImageRemixAdvanceSetting.h"

#include <QList>

namespace ornivel {

class IRAdvanceSettingsDescriptionViewControllerDelegate {
public:
    virtual ~IRAdvanceSettingsDescriptionViewControllerDelegate() = default;
    // The pinned settings, in case order.
    virtual void updatePinnedSettings(const QList<ImageRemixAdvanceSetting>& pinned) = 0;
};

} // namespace ornivel

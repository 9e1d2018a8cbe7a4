#pragma once

#include "features/blocks/results/VariationData.h"

namespace ornivel {

class VariateSettingsViewController;

class VariateSettingsViewControllerDelegate {
public:
    virtual ~VariateSettingsViewControllerDelegate() = default;
    // Sent once the sheet has gone, with the settings the user chose.
    virtual void variateSettings(VariateSettingsViewController& sheet, const VariationData& data) = 0;
};

} // namespace ornivel

#pragma once

#include "features/blocks/results/CustomizeableSettingType.h"

namespace ornivel {

class CustomizeResultBottomSheetViewController;

// The result screen that opened the sheet: it runs the operation and dismisses the sheet.
class CustomizeResultBottomSheetViewControllerDelegate {
public:
    virtual ~CustomizeResultBottomSheetViewControllerDelegate() = default;
    virtual void applyCustomization(CustomizeableSettingType type, CustomizeResultBottomSheetViewController& sheet) = 0;
    virtual void resetCustomization(CustomizeableSettingType type, CustomizeResultBottomSheetViewController& sheet) = 0;
};

} // namespace ornivel

/*
 * Carries a row's taps to its owner, keeping a tap on the row apart from one on reset.
 */
#pragma once

#include "features/blocks/results/CustomizeableSettingType.h"

namespace ornivel {

class CustomizeSettingViewDelegate {
public:
    virtual ~CustomizeSettingViewDelegate() = default;
    virtual void settingTapped(CustomizeableSettingType type) = 0;
    virtual void resetTapped(CustomizeableSettingType type) = 0;
};

} // namespace ornivel

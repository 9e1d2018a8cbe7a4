#pragma once

#include "data/records/CNMode.h"

namespace ornivel {

// The host of a control-mode picker.
class CNModelDelegate {
public:
    virtual ~CNModelDelegate() = default;
    virtual void didSelectControlMode(CNMode mode) = 0;
    virtual void didTapControlModeInfo() = 0;
};

} // namespace ornivel

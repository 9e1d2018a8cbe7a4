#pragma once

#include "data/records/InpaintingAdvanceSettings.h"
#include "features/blocks/advanced/AdvanceSettingEntry.h"

#include <QList>

namespace ornivel {

// The three pinnable inpainting settings, their help texts and pin keys, in case order.
class IPAdvanceSettingPins {
public:
    static QList<AdvanceSettingEntry> entries();
};

} // namespace ornivel

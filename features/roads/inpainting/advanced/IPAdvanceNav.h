#pragma once

#include "features/roads/inpainting/advanced/IPAdvanceSheetConfigurable.h"
#include "features/blocks/advanced/TTIAdvanceNav.h"

namespace ornivel {

// Carries the inpainting advanced-settings sheet, with the room above its bar of every settings sheet.
class IPAdvanceNav : public TTIAdvanceNav {
    Q_OBJECT
public:
    static inline const QString kStoryboard = IPAdvanceSheetConfigurable::kStoryboard;
    static inline const QString kIdentifier = IPAdvanceSheetConfigurable::kIdentifier;

    using TTIAdvanceNav::TTIAdvanceNav;
};

} // namespace ornivel

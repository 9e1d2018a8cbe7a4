#pragma once

#include "features/blocks/advanced/TTIAdvanceNav.h"

namespace ornivel {

// Carries the remix advanced-settings sheet, with the room above its bar of every settings sheet.
class IRAdvanceNav : public TTIAdvanceNav {
    Q_OBJECT
public:
    static inline const QString kStoryboard = QStringLiteral("AdvanceSettings");
    static inline const QString kIdentifier = QStringLiteral("IRAdvanceNav");

    using TTIAdvanceNav::TTIAdvanceNav;
};

} // namespace ornivel

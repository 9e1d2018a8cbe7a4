#pragma once

#include "data/records/ImageRemixAdvanceSetting.h"
#include "features/blocks/advanced/AdvanceSettingEntry.h"

#include <QList>
#include <QString>

#include <array>

namespace ornivel {

class StandardDefaults;

// The pin of each remix advanced setting and its help text. A missing or non-Boolean value reads
// as not pinned, except the image strength, pinned until the user unpins it.
class IRAdvanceSettingPins {
public:
    using S = ImageRemixAdvanceSetting;
    static constexpr std::array<S, 4> allCases{S::negativePrompt, S::strength, S::cgfScale, S::seed};

    static QString title(S setting);
    static QString description(S setting);
    // The four settings as the shared sheet and its "Settings" page list them.
    static QList<AdvanceSettingEntry> entries();
    static bool isPinned(S setting, const StandardDefaults& defaults);
    // False when the store could not be written.
    static bool store(S setting, bool pinned, StandardDefaults& defaults);
};

} // namespace ornivel

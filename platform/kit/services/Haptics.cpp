/*
 * Holds the shared haptics object, creating a SilentHaptics when one is asked for and none is set;
 * setting null therefore brings the silent one back on the next call.
 */
#include "platform/kit/services/Haptics.h"

#include "platform/kit/services/SilentHaptics.h"

namespace ornivel {

namespace {
std::shared_ptr<Haptics>& slot()
{
    static std::shared_ptr<Haptics> haptics;
    return haptics;
}
} // namespace

Haptics::~Haptics() = default;

std::shared_ptr<Haptics> Haptics::shared()
{
    if (!slot()) slot() = std::make_shared<SilentHaptics>();
    return slot();
}

void Haptics::setShared(std::shared_ptr<Haptics> haptics)
{
    slot() = std::move(haptics);
}

} // namespace ornivel

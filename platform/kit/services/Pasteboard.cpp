/*
 * Holds the shared pasteboard: a SystemPasteboard is made when the slot is empty, so setting null
 * restores the system one on the next call.
 */
#include "platform/kit/services/Pasteboard.h"

#include "platform/kit/services/SystemPasteboard.h"

namespace ornivel {

namespace {
std::shared_ptr<Pasteboard>& slot()
{
    static std::shared_ptr<Pasteboard> pasteboard;
    return pasteboard;
}
} // namespace

Pasteboard::~Pasteboard() = default;

std::shared_ptr<Pasteboard> Pasteboard::shared()
{
    if (!slot()) slot() = std::make_shared<SystemPasteboard>();
    return slot();
}

void Pasteboard::setShared(std::shared_ptr<Pasteboard> pasteboard)
{
    slot() = std::move(pasteboard);
}

} // namespace ornivel

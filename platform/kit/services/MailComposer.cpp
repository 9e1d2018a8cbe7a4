/*
 * Holds the shared mail composer. The slot is filled on first use; callers get their own
 * shared_ptr, so a composer they hold outlives its replacement.
 */
#include "platform/kit/services/MailComposer.h"

#include "platform/kit/services/DesktopMailComposer.h"

namespace ornivel {

namespace {
std::shared_ptr<MailComposer>& slot()
{
    static std::shared_ptr<MailComposer> composer;
    return composer;
}
} // namespace

MailComposer::~MailComposer() = default;

std::shared_ptr<MailComposer> MailComposer::shared()
{
    if (!slot()) slot() = std::make_shared<DesktopMailComposer>();
    return slot();
}

void MailComposer::setShared(std::shared_ptr<MailComposer> composer)
{
    slot() = std::move(composer);
}

} // namespace ornivel

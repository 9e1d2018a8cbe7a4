/*
 * Turns a draft into a mailto address, gives it to the link opener and reports whether the opener
 * took it.
 */
#include "platform/kit/services/DesktopMailComposer.h"

#include "platform/dispatch/Scheduler.h"
#include "platform/kit/services/MailtoLink.h"

namespace ornivel {

DesktopMailComposer::DesktopMailComposer(bool canSendMail, std::shared_ptr<LinkOpener> opener)
    : m_canSend(canSendMail), m_opener(std::move(opener))
{
}

void DesktopMailComposer::compose(const MailDraft& draft, Completion completion)
{
    Result result = Result::Failed;
    if (m_canSend) {
        const auto opener = m_opener ? m_opener : LinkOpener::shared();
        if (opener->open(MailtoLink::make(draft))) result = Result::HandedOff;
    }
    if (!completion) return;
    // Scheduled instead of called here, on failure too, so callers meet one order of events
    // whatever the result.
    Scheduler::current().schedule(0, nullptr, [completion = std::move(completion), result] { completion(result); });
}

} // namespace ornivel

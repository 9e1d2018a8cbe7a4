#pragma once

#include "platform/dispatch/Scheduler.h"
#include "platform/kit/services/MailComposer.h"

#include <QList>

namespace ornivel::test {

// Remembers the drafts; "can send mail" and the result are the test's to choose.
class RecordingMailComposer : public MailComposer {
public:
    bool canSendMail() const override { return canSend; }
    void compose(const MailDraft& draft, Completion completion) override
    {
        drafts << draft;
        const Result r = canSend ? result : Result::Failed;
        if (completion) Scheduler::current().schedule(0, nullptr, [completion, r] { completion(r); });
    }

    bool canSend = true;
    Result result = Result::HandedOff;
    QList<MailDraft> drafts;
};

} // namespace ornivel::test

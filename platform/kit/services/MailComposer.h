#pragma once

#include "platform/kit/services/MailDraft.h"

#include <functional>
#include <memory>

namespace ornivel {

// Composing a mail. On the desktop the draft goes to the user's mail program, which reports
// nothing back: HandedOff says it went there, not that it was sent.
class MailComposer {
public:
    enum class Result { HandedOff, Failed };
    using Completion = std::function<void(Result)>;

    virtual ~MailComposer();

    virtual bool canSendMail() const = 0;
    // The completion runs once, later, on the main thread.
    virtual void compose(const MailDraft& draft, Completion completion) = 0;

    static std::shared_ptr<MailComposer> shared();
    static void setShared(std::shared_ptr<MailComposer> composer);
};

} // namespace ornivel

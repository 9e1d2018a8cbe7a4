#pragma once

#include "platform/kit/services/LinkOpener.h"
#include "platform/kit/services/MailComposer.h"

namespace ornivel {

// Hands drafts to the desktop's mail program as mailto links. Whether mail can be sent is a
// setting (the program sets it at start); with it off, compose fails without opening anything.
class DesktopMailComposer : public MailComposer {
public:
    // Without an opener, the shared link opener at the time of composing.
    explicit DesktopMailComposer(bool canSendMail = true, std::shared_ptr<LinkOpener> opener = {});

    bool canSendMail() const override { return m_canSend; }
    void setCanSendMail(bool canSend) { m_canSend = canSend; }
    void compose(const MailDraft& draft, Completion completion) override;

private:
    bool m_canSend;
    std::shared_ptr<LinkOpener> m_opener;
};

} // namespace ornivel

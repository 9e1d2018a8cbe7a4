/*
 * Swaps the process-wide openers for recording fakes by scope: construction saves the five shared
 * instances and installs the fakes, destruction puts the saved ones back. Tests read what was
 * recorded through the public pointers.
 */
#pragma once

#include "tests/support/RecordingHaptics.h"
#include "tests/support/RecordingLinkOpener.h"
#include "tests/support/RecordingMailComposer.h"
#include "tests/support/RecordingPasteboard.h"
#include "tests/support/RecordingShareSheet.h"

#include <memory>

namespace ornivel::test {

// Puts recording fakes in place of every opener (links, mail, pasteboard, share sheet, haptics)
// for the scope's life, and the previous ones back afterwards.
class FakeOpenersScope {
public:
    // The initializers read the shared instances before the body replaces them; otherwise the
    // fakes themselves would be saved and restored.
    FakeOpenersScope()
        : m_links(LinkOpener::shared())
        , m_mail(MailComposer::shared())
        , m_pasteboard(Pasteboard::shared())
        , m_share(ShareSheet::shared())
        , m_haptics(Haptics::shared())
    {
        LinkOpener::setShared(links);
        MailComposer::setShared(mail);
        Pasteboard::setShared(pasteboard);
        ShareSheet::setShared(share);
        Haptics::setShared(haptics);
    }
    // Nested scopes must end in reverse order, since an inner one has saved the outer one's fakes
    // and reinstates those.
    ~FakeOpenersScope()
    {
        LinkOpener::setShared(m_links);
        MailComposer::setShared(m_mail);
        Pasteboard::setShared(m_pasteboard);
        ShareSheet::setShared(m_share);
        Haptics::setShared(m_haptics);
    }
    FakeOpenersScope(const FakeOpenersScope&) = delete;
    FakeOpenersScope& operator=(const FakeOpenersScope&) = delete;

    // Shared ownership lets a test keep a copy of a fake and read it after the scope has ended.
    std::shared_ptr<RecordingLinkOpener> links = std::make_shared<RecordingLinkOpener>();
    std::shared_ptr<RecordingMailComposer> mail = std::make_shared<RecordingMailComposer>();
    std::shared_ptr<RecordingPasteboard> pasteboard = std::make_shared<RecordingPasteboard>();
    std::shared_ptr<RecordingShareSheet> share = std::make_shared<RecordingShareSheet>();
    std::shared_ptr<RecordingHaptics> haptics = std::make_shared<RecordingHaptics>();

private:
    // Holding these keeps the previous openers alive while the fakes stand in for them.
    std::shared_ptr<LinkOpener> m_links;
    std::shared_ptr<MailComposer> m_mail;
    std::shared_ptr<Pasteboard> m_pasteboard;
    std::shared_ptr<ShareSheet> m_share;
    std::shared_ptr<Haptics> m_haptics;
};

} // namespace ornivel::test

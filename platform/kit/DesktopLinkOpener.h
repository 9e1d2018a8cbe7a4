#pragma once

#include "platform/kit/LinkOpener.h"

namespace ornivel {

// Opens addresses with the desktop's handlers (QDesktopServices). Under the test run
// (ORNIVEL_TESTING set) nothing is started: the address is refused with a diagnostics line, so
// that a test that forgot its fake never launches a browser.
class DesktopLinkOpener : public LinkOpener {
public:
    bool open(const QUrl& url) override;
};

} // namespace ornivel

#pragma once

#include "platform/kit/services/LinkOpener.h"

#include <QString>

namespace ornivel {

// Opens addresses with the desktop's handler program (xdg-open, else QDesktopServices). When
// nothing can open the address (no handler, or the handler finds no browser or mail program), an
// alert on the key window says so and offers the address to copy, so no link fails silently.
//
// Under the test run (ORNIVEL_TESTING set) the default opener starts nothing: the address is
// refused with a diagnostics line, so that a test that forgot its fake never launches a browser.
// An opener given its handler program explicitly always runs it.
class DesktopLinkOpener : public LinkOpener {
public:
    DesktopLinkOpener() = default;
    explicit DesktopLinkOpener(QString handler);

    bool open(const QUrl& url) override;

    // Tells the user the address could not be opened, with the address to copy.
    static void reportUnopened(const QUrl& url);

private:
    QString m_handler;
    bool m_explicitHandler = false;
};

} // namespace ornivel

#pragma once

#include "platform/kit/services/LinkOpener.h"

#include <QList>

namespace ornivel::test {

// Remembers every address a screen asked to open; refused ones (not http, https or mailto) are
// remembered apart and, as on the desktop, not opened.
class RecordingLinkOpener : public LinkOpener {
public:
    bool open(const QUrl& url) override
    {
        if (!canOpen(url)) {
            refused << url;
            return false;
        }
        opened << url;
        return true;
    }

    QList<QUrl> opened;
    QList<QUrl> refused;
};

} // namespace ornivel::test

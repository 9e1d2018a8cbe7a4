#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace ornivel {

// Web addresses that come from settings or remote configuration, handed to the desktop's
// browser. Only http and https addresses with a host are opened; anything else (an empty text,
// a relative path, file:, javascript:, a custom scheme) is ignored silently, as a link that does
// not parse is.
class ExternalLink {
public:
    // The address of the text when it is a web address, else nothing.
    static std::optional<QUrl> webUrl(const QString& text);

    // Opens the address through the shared LinkOpener; false when nothing was opened.
    static bool open(const QString& text);
};

} // namespace ornivel

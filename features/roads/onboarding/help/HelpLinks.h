#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace ornivel {

// Addresses from settings that the help, legal, terms and feedback sheets open on the desktop:
// only web addresses with a host, and mailto links, are handed on; anything else opens nothing.
class HelpLinks {
public:
    // The text as an http or https address with a host, else nothing.
    static std::optional<QUrl> webUrl(const QString& text);
    // Opens a web address or a mailto link through the shared opener; false when nothing opened.
    static bool open(const QString& text);
};

} // namespace ornivel

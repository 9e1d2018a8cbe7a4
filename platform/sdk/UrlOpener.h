#pragma once

#include <QUrl>

#include <functional>

namespace ornivel {

// Hands an address to the desktop (browser, mail program). Tests put in a handler of their own
// to see what would be opened without starting anything.
class UrlOpener {
public:
    using Handler = std::function<bool(const QUrl& url)>;

    // True when the handler took the address. Only http and https addresses with a host, and
    // mailto, are handed on; anything else is refused with a console line.
    static bool open(const QUrl& url);

    // Replaces the handler; an empty one restores the desktop's. Returns the previous one.
    static Handler setHandler(Handler handler);
};

} // namespace ornivel

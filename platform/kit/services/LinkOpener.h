#pragma once

#include <QUrl>

#include <memory>

namespace ornivel {

// Hands an address to the desktop (browser, mail program). Only http and https addresses with a
// host, and mailto addresses, are ever opened; anything else is refused. Screens use shared();
// tests put a recording fake in its place.
class LinkOpener {
public:
    virtual ~LinkOpener();

    static bool isOpenable(const QUrl& url);
    virtual bool canOpen(const QUrl& url) const { return isOpenable(url); }
    // True when the address was handed on; false, with nothing opened, when it was refused.
    virtual bool open(const QUrl& url) = 0;

    // The desktop's opener unless a test replaced it; nullptr puts the desktop's back.
    static std::shared_ptr<LinkOpener> shared();
    static void setShared(std::shared_ptr<LinkOpener> opener);
};

} // namespace ornivel

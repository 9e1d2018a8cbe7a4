#pragma once

namespace ornivel {

// The reachability test that repositories and screens run before network work. Tests switch it
// with Reachability::setTestOverride.
class CheckInternet {
public:
    static bool isOnline();
};

} // namespace ornivel

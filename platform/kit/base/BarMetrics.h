#pragma once

namespace ornivel {

// Heights of the bars, with the safe-area inset they extend over.
class BarMetrics {
public:
    static constexpr int kNavigationBarContentHeight = 44;
    static constexpr int kTabBarContentHeight = 49;

    static constexpr int navigationBarHeight(int topSafeInset) { return kNavigationBarContentHeight + (topSafeInset > 0 ? topSafeInset : 0); }
    static constexpr int tabBarHeight(int bottomSafeInset) { return kTabBarContentHeight + (bottomSafeInset > 0 ? bottomSafeInset : 0); }
};

} // namespace ornivel

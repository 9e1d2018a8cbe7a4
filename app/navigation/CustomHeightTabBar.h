#pragma once

#include "platform/kit/controllers/TabBar.h"

namespace ornivel {

// The home tab bar: 80 points high on a window with a bottom safe area (a home indicator), 70
// otherwise. Every sizing request works the height out again from the app's first window.
class CustomHeightTabBar : public TabBar {
    Q_OBJECT
public:
    static constexpr int kHeightWithBottomInset = 80;
    static constexpr int kHeightWithoutBottomInset = 70;
    static constexpr int kInitialHeight = 90;

    explicit CustomHeightTabBar(QWidget* parent = nullptr);

    // The height the bar reports: kInitialHeight until the first sizing request.
    int barHeight() const { return m_height; }
    // The first window's bottom safe-area inset at the last sizing request.
    int bottomPadding() const { return m_bottomPadding; }

    // Ignores the inset it is handed: the first window decides.
    int preferredHeight(int bottomSafeInset) const override;

private:
    mutable int m_height = kInitialHeight;
    mutable int m_bottomPadding = 0;
};

} // namespace ornivel

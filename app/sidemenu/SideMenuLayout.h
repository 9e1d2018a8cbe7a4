#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <Qt>

namespace ornivel {

// The geometry and timing of the side-menu container, as plain functions of the sizes involved.
// The panel hangs from the leading edge of the container; its horizontal translation moves it
// from there (negative moves left).
class SideMenuLayout {
public:
    static constexpr double kPanelWidthMultiplier = 0.82;
    static constexpr double kDimColorAlpha = 0.4;
    static constexpr double kSlideInDuration = 0.4;
    static constexpr double kDimFadeInDuration = 0.2;
    static constexpr double kDimFadeOutDuration = 0.1;
    static constexpr double kSlideOutDuration = 0.2;

    // Where the panel waits before it slides in and after it slides out: one key-window width
    // beyond the leading edge (left for left-to-right layouts, right for right-to-left ones).
    static double offScreenTranslation(double keyWindowWidth, Qt::LayoutDirection direction);

    // The panel's frame in the container: full height, 82 % of the width, at the leading edge,
    // moved sideways by the translation.
    static QRect panelFrame(const QSize& container, double translation, Qt::LayoutDirection direction);

    // The frame of the content inside the panel (in the panel's coordinates): the panel less the
    // part of the container's safe-area insets that falls on it, taken where the panel rests.
    static QRect contentFrame(const QSize& container, const QMargins& containerSafeArea, Qt::LayoutDirection direction);
};

} // namespace ornivel

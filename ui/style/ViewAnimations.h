#pragma once

#include "platform/kit/base/Animation.h"
#include "platform/kit/base/Color.h"

#include <QString>

#include <optional>

class QWidget;

namespace ornivel {

// Fades, background transitions and flashing on the kit's animation clock: with animations off
// they reach their end at once, inside the call.
class ViewAnimations {
public:
    static constexpr const char* kFlashKey = "flash";

    // Animates the view's alpha to `alpha` on the ease-in curve after the delay.
    static Animation::Id animateAlpha(QWidget* view, double alpha, double duration, double delay,
                                      Animation::Completion completion = {});
    static Animation::Id fadeIn(QWidget* view, double duration, double delay = 0, Animation::Completion completion = {});
    // The view stays in place and shown, at alpha 0.
    static Animation::Id fadeOut(QWidget* view, double duration, double delay = 0, Animation::Completion completion = {});
    // Alpha 0, shown, then alpha 1 over the duration.
    static Animation::Id showWithFade(QWidget* view, double duration, Animation::Completion completion = {});

    // Cross-fades the view's background (its back layer) to the colour; none clears it.
    static void transitionBackgroundColor(QWidget* view, const std::optional<Color>& color, double duration,
                                          std::function<void(bool)> completion = {});

    // Opacity 1 -> 0.5 -> 1, each way taking `duration`, on the ease-in-out curve, until stopped.
    static void startFlashing(QWidget* view, float duration);
    static void stopFlashing(QWidget* view);
    static bool isFlashing(const QWidget* view);
};

} // namespace ornivel

#pragma once

#include "platform/media/AnimatedImage.h"

#include <QString>

#include <memory>

namespace ornivel {

// The looping launch animation, drawn from the launch mark (":/ornivel/app/splash.svg"): the
// badge stays, the spark pulses and the orbit turns once per loop.
class SplashAnimation {
public:
    static constexpr int kFrameCount = 36;
    static constexpr int kFrameDelayMs = 40;
    static constexpr int kSide = 240; // points
    static inline const QString kResource = QStringLiteral(":/ornivel/app/splash.svg");

    // The frames at the given pixel scale (0: the screen's, 2 without a screen), each drawn when
    // first shown; no frames when the mark cannot be read.
    static std::shared_ptr<const AnimatedImage> make(double scale = 0);
};

} // namespace ornivel

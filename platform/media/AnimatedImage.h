#pragma once

#include "platform/core/Image.h"

#include <QList>

namespace ornivel {

// The frames of an animated picture (GIF, WebP) with how long each stays, in milliseconds.
struct AnimatedImage {
    // Browsers show frames of 10 ms or less for 100 ms; so do we.
    static constexpr int kShortestDelay = 10;
    static constexpr int kShortDelayReplacement = 100;

    QList<Image> frames;
    QList<int> delays;
    int loopCount = 0; // how many times it plays; 0: for ever

    int frameCount() const { return int(frames.size()); }
    int delay(int frame) const;
    int duration() const;
    qint64 byteCost() const;
};

} // namespace ornivel

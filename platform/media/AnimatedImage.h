#pragma once

#include "platform/core/Image.h"

#include <QList>

#include <functional>

namespace ornivel {

// The frames of an animated picture (GIF, WebP) with how long each stays, in milliseconds.
struct AnimatedImage {
    // Browsers show frames of 10 ms or less for 100 ms; so do we.
    static constexpr int kShortestDelay = 10;
    static constexpr int kShortDelayReplacement = 100;

    // A null entry is a frame drawFrame draws the first time frame() is asked for it.
    mutable QList<Image> frames;
    QList<int> delays;
    int loopCount = 0; // how many times it plays; 0: for ever
    std::function<Image(int frame)> drawFrame;

    int frameCount() const { return int(frames.size()); }
    // The frame, drawn and kept on first use when it is drawn on demand. Main thread only.
    const Image& frame(int index) const;
    int delay(int frame) const;
    int duration() const;
    qint64 byteCost() const;
};

} // namespace ornivel

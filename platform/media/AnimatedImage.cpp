/*
 * Hands out an animation's frames, drawing a null one on first request and keeping it, and derives
 * timings and memory cost from the same lists.
 */
#include "platform/media/AnimatedImage.h"

namespace ornivel {

const Image& AnimatedImage::frame(int index) const
{
    Image& held = frames[index];
    if (held.isNull() && drawFrame) held = drawFrame(index);
    return held;
}

int AnimatedImage::delay(int frame) const
{
    const int d = frame >= 0 && frame < delays.size() ? delays[frame] : 0;
    // A delay of 0, 10 or a missing entry gives 100; 11 stays 11.
    return d <= kShortestDelay ? kShortDelayReplacement : d;
}

int AnimatedImage::duration() const
{
    int total = 0;
    for (int i = 0; i < frames.size(); ++i) total += delay(i);
    return total;
}

qint64 AnimatedImage::byteCost() const
{
    qint64 cost = 0;
    for (const Image& f : frames) cost += f.bitmap().sizeInBytes();
    return cost;
}

} // namespace ornivel

#include "platform/media/AnimatedImage.h"

namespace ornivel {

int AnimatedImage::delay(int frame) const
{
    const int d = frame >= 0 && frame < delays.size() ? delays[frame] : 0;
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

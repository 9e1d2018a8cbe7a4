#pragma once

#include "platform/core/Image.h"
#include "platform/media/AnimatedImage.h"

#include <QUrl>

#include <memory>

namespace ornivel {

// A picture the loader delivered: the picture (an animation's first frame), the animation when it
// has more than one frame, the address, and where it came from.
struct LoadedImage {
    enum class Source { Network, Resource, Disk, Memory };

    Image image;
    std::shared_ptr<const AnimatedImage> animation;
    QUrl url;
    Source source = Source::Network;

    bool isAnimated() const { return animation && animation->frameCount() > 1; }
};

} // namespace ornivel

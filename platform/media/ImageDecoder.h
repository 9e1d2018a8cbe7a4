#pragma once

#include "platform/core/Result.h"
#include "platform/media/AnimatedImage.h"
#include "platform/media/ImageLoadOptions.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace ornivel {

// Decodes picture bytes with Qt's image plugins (PNG, JPEG, GIF, WebP, ...), applying the
// orientation the file records and the loader's scale-down options. An animated file gives every
// frame; an animation too large to hold (kMaximumFrames, kMaximumAnimationBytes) keeps its first
// frame only. Bytes that do not hold the whole picture (ImageIntegrity) fail. Safe on any thread.
class ImageDecoder {
public:
    static constexpr int kMaximumFrames = 1000;
    static constexpr qint64 kMaximumAnimationBytes = 512LL * 1024 * 1024;

    struct Decoded {
        Image image;
        std::shared_ptr<const AnimatedImage> animation;
        qint64 byteCost = 0;
    };

    static Result<Decoded, QString> decode(const QByteArray& bytes, const ImageLoadOptions& options);
    // The size to decode a picture of this size at under the options (the size itself when none
    // applies).
    static QSize targetSize(const QSize& size, const ImageLoadOptions& options);
};

} // namespace ornivel

/*
 * Turns picture bytes into a first image and, when more than one frame is kept, an animation. Size
 * limits and completeness are checked before any frame is read, and one target size, worked out
 * from the natural size, serves each frame. Still and animated files share the reading loop; a
 * still leaves it after one pass.
 */
#include "platform/media/ImageDecoder.h"

#include "platform/core/ImageIntegrity.h"
#include "platform/core/ImageLimits.h"
#include "platform/core/ScaledImageRead.h"

#include <QBuffer>
#include <QImageReader>

#include <cmath>

namespace ornivel {

// The stricter of the two limits wins, and nothing is enlarged. For 4096 x 4096, the pixel limit
// gives sqrt(4194304 / 16777216) = 0.5, so 2048 x 2048; a maxPixelSize of 1000 as well lowers it
// to 1000 x 1000.
QSize ImageDecoder::targetSize(const QSize& size, const ImageLoadOptions& options)
{
    if (size.isEmpty()) return size;
    double factor = 1.0;
    if (options.scaleDownLargeImages) {
        const double pixels = double(size.width()) * double(size.height());
        if (pixels > double(ImageLoadOptions::kLargeImagePixels)) factor = std::sqrt(double(ImageLoadOptions::kLargeImagePixels) / pixels);
    }
    if (options.maxPixelSize > 0) {
        const int longer = std::max(size.width(), size.height());
        if (longer > options.maxPixelSize) factor = std::min(factor, double(options.maxPixelSize) / longer);
    }
    if (factor >= 1.0) return size;
    // Rounding down could lose a side: 10000 x 2 at a factor of 0.1 would be 1000 x 0, so the
    // height is raised to 1.
    return QSize(std::max(1, int(std::floor(size.width() * factor))), std::max(1, int(std::floor(size.height() * factor))));
}

Result<ImageDecoder::Decoded, QString> ImageDecoder::decode(const QByteArray& bytes, const ImageLoadOptions& options)
{
    using R = Result<Decoded, QString>;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    ImageLimits::install();
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    if (!reader.canRead()) return R::failure(QStringLiteral("unknown format"));
    const QSize natural = reader.size();
    if (const auto refused = ImageLimits::refusal(natural)) return R::failure(*refused);
    if (const auto cut = ImageIntegrity::incompleteness(bytes, reader.format())) return R::failure(*cut);
    const QSize target = targetSize(natural, options);

    // A count of 0 does not prove a still, so only a count of exactly 1 rules out further frames.
    const bool animated = reader.supportsAnimation() && reader.imageCount() != 1;
    Decoded decoded;
    auto animation = std::make_shared<AnimatedImage>();
    qint64 bytesHeld = 0;
    while (true) {
        QImage frame = ScaledImageRead::read(reader, target);
        // Ends the loop both after the last frame and on a read error. Frames already read are
        // kept; with none, the reader's error is returned below.
        if (frame.isNull()) break;
        bytesHeld += frame.sizeInBytes();
        animation->frames << Image(std::move(frame));
        animation->delays << reader.nextImageDelay();
        if (!animated) break;
        if (animation->frameCount() >= kMaximumFrames || bytesHeld > kMaximumAnimationBytes) {
            // Too much to keep playing: the first frame stands for the picture.
            animation->frames = animation->frames.mid(0, 1);
            animation->delays = animation->delays.mid(0, 1);
            bytesHeld = animation->frames.first().bitmap().sizeInBytes();
            break;
        }
        if (!reader.canRead() && reader.imageCount() > 0 && animation->frameCount() >= reader.imageCount()) break;
    }
    if (animation->frames.isEmpty()) return R::failure(reader.errorString());
    // Qt counts the repeats after the first play (-1: for ever); we count the plays (0: for ever).
    const int repeats = reader.loopCount();
    // -1 becomes 0, no repeats become 1 play, and 2 repeats become 3 plays.
    animation->loopCount = repeats < 0 ? 0 : repeats + 1;
    decoded.image = animation->frames.first();
    decoded.byteCost = bytesHeld;
    if (animation->frameCount() > 1) decoded.animation = std::move(animation);
    return R::success(std::move(decoded));
}

} // namespace ornivel

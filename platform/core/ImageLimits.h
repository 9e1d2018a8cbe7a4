#pragma once

#include <QImageReader>
#include <QSize>
#include <QString>

#include <mutex>
#include <optional>

namespace ornivel {

// How large a picture the program decodes: any phone photograph up to 100 megapixels. Qt's own
// allocation limit (128 MB by default) refuses photographs from 32 megapixels on; install() raises
// it to what 100 megapixels at four bytes a pixel need, and refusal() names a larger picture
// clearly before anything is decoded. The program's decoders (Image, ImageDecoder) install it
// before their first picture.
class ImageLimits {
public:
    static constexpr qint64 maximumPixels = 100'000'000;
    static constexpr int allocationLimitMiB = int((maximumPixels * 4 + (1 << 20) - 1) >> 20);

    // For every decoder of the process; safe to call from any thread, any number of times.
    static void install()
    {
        static std::once_flag once;
        std::call_once(once, [] { QImageReader::setAllocationLimit(allocationLimitMiB); });
    }

    // Why a picture of that size is not decoded, or nothing when it may be.
    static std::optional<QString> refusal(const QSize& size)
    {
        if (!size.isValid() || qint64(size.width()) * qint64(size.height()) <= maximumPixels) return std::nullopt;
        return QStringLiteral("the picture is %1 x %2 pixels, more than the %3 megapixels that can be opened")
            .arg(size.width())
            .arg(size.height())
            .arg(maximumPixels / 1'000'000);
    }
};

} // namespace ornivel

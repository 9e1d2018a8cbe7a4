#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace ornivel::standin {

// The pictures the stand-in answers with: simple, cheap, and different for every seed, so that
// tests can tell results apart and check their sizes.
class PictureMaker {
public:
    static constexpr int squareSide = 512;  // "1:1"
    static constexpr int longSide = 768;    // the long side of every other ratio
    static constexpr int maxSide = 4096;    // no answer is larger than this on either side

    // "16:9" gives 768 x 432, "1:1" 512 x 512; an invalid QSize when the text is not a ratio of two
    // positive, finite numbers.
    static QSize sizeForAspectRatio(const QString& ratio);
    // The seed field as a number; without one, a number derived from fallback (e.g. the prompt).
    static quint64 seedFrom(const QString& seedText, const QString& fallback);
    // size scaled down, keeping its ratio, so that neither side passes limit.
    static QSize fitted(const QSize& size, int limit);

    static QImage drawn(const QSize& size, quint64 seed);
    static QImage enlarged(const QImage& source);   // twice the size, within maxSide
    static QImage retouched(const QImage& source);  // same size, visibly changed
};

} // namespace ornivel::standin

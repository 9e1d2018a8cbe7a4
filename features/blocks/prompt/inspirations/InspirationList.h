#pragma once

#include "data/records/Inspiration.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace ornivel {

class ImageView;

// What the inspiration screens share: the live list, picture addresses and the shuffle.
class InspirationList {
public:
    // A number in [0, bound); the strip's shuffle draws from it.
    using RandomSource = std::function<quint64(quint64 bound)>;

    // The remote list (or its stored copy) as the reader gives it now; empty when there is none.
    static QList<Inspiration> current();
    // The asset host followed by the picture's path (the bare host when there is none).
    static QString imageAddress(const std::optional<Inspiration>& inspiration);
    // Loads the picture into the view; an address that cannot be fetched loads nothing.
    static void loadImage(ImageView* view, const std::optional<Inspiration>& inspiration);
    // A uniformly random order (Fisher-Yates over the source).
    static QList<Inspiration> shuffled(QList<Inspiration> list, const RandomSource& random);

    // The source of the strips made from now on; an empty one restores the system's.
    static void setRandomSource(RandomSource random);
    static const RandomSource& randomSource();
};

} // namespace ornivel

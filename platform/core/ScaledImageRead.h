#pragma once

#include <QImage>
#include <QSize>

class QImageReader;

namespace ornivel {

class PictureMemory;

// Reads a picture smaller than it is stored. A reader's own scaled decode is taken only where it
// is known to give the picture, small: JPEG's, which decodes at a fraction of the size. Others
// that offer one can answer with another picture (Qt's PNG reader gives a one-bit palette picture
// as black and white dots at some sizes), so those are decoded whole and scaled here, which is
// all their readers do anyway, but as colours.
class ScaledImageRead {
public:
    // The size to read at for an upright box (fitting it with Qt::KeepAspectRatio, covering it
    // with Qt::KeepAspectRatioByExpanding), in the stored picture's orientation as
    // QImageReader::setScaledSize takes it, never larger than the picture; invalid when the box
    // or the picture's size is.
    static QSize sizeFor(QImageReader& reader, const QSize& box, Qt::AspectRatioMode mode);

    // The reader's next picture at size (as sizeFor gives it; invalid: as stored), with the
    // reader's transformation applied. memory, when given, holds the picture decoded whole before
    // it is scaled, or the picture itself when it is read as stored. Null when it cannot be read.
    static QImage read(QImageReader& reader, const QSize& size, PictureMemory* memory = nullptr);

    // The picture smoothly scaled to size, whatever its format (QImage::scaled turns a one-bit
    // picture into black and white dots at most sizes), as eight-bit colours.
    static QImage scaled(const QImage& image, const QSize& size);
};

} // namespace ornivel

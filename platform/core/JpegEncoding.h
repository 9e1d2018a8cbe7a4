#pragma once

#include <QImage>

class QIODevice;

namespace ornivel {

// JPEG keeps no transparency. Written as it is, a picture's alpha is dropped and what lies under
// it shows: a transparent pixel comes out black, a half-transparent one at full strength. Here a
// picture with an alpha channel is laid onto white with its alpha applied first, as it looks on a
// white page; an opaque picture is written as it stands, byte for byte as Qt's writer gives it.
class JpegEncoding {
public:
    // The picture as JPEG will hold it: opaque pictures as they are, others onto white.
    static QImage flattened(const QImage& image);
    // Writes the picture as JPEG at quality 0..100; false when it could not.
    static bool write(const QImage& image, QIODevice& out, int quality);
};

} // namespace ornivel

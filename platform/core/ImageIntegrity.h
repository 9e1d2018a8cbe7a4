#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace ornivel {

// Whether picture bytes hold the whole picture. Qt's JPEG and BMP readers decode a cut-off file
// without an error (the missing part comes out grey or black), and its GIF reader keeps the
// frames it got, so those formats are checked here: a JPEG must reach its end marker after a
// scan, a BMP must hold every row its header names, a GIF's blocks must lead, each by its own
// lengths, to the trailer. The other formats' readers fail on cut-off data themselves. The
// program's decoders (Image, ImageDecoder) ask this before they decode.
class ImageIntegrity {
public:
    // Why the bytes, in the format Qt's reader named ("jpeg", "bmp", ...), are not a whole
    // picture; nothing when they are, or when the format is left to its reader.
    static std::optional<QString> incompleteness(const QByteArray& bytes, const QByteArray& format);
    // Whether bytes of that format are checked here at all.
    static bool isChecked(const QByteArray& format);

    static bool isWholeJpeg(const QByteArray& bytes);
    static bool isWholeBmp(const QByteArray& bytes);
    static bool isWholeGif(const QByteArray& bytes);
};

} // namespace ornivel

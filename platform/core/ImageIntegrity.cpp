#include "platform/core/ImageIntegrity.h"

#include <cstdlib>
#include <cstring>

namespace ornivel {

namespace {

using Byte = unsigned char;

quint32 littleEndian(const Byte* p, int bytes)
{
    quint32 value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | p[i];
    return value;
}

} // namespace

std::optional<QString> ImageIntegrity::incompleteness(const QByteArray& bytes, const QByteArray& format)
{
    const QByteArray name = format.toLower();
    if ((name == "jpeg" || name == "jpg") && !isWholeJpeg(bytes))
        return QStringLiteral("the JPEG data ends before its picture does");
    if (name == "bmp" && !isWholeBmp(bytes)) return QStringLiteral("the BMP data ends before its last row");
    if (name == "gif" && !isWholeGif(bytes)) return QStringLiteral("the GIF data ends before its trailer");
    return std::nullopt;
}

bool ImageIntegrity::isChecked(const QByteArray& format)
{
    const QByteArray name = format.toLower();
    return name == "jpeg" || name == "jpg" || name == "bmp" || name == "gif";
}

bool ImageIntegrity::isWholeJpeg(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const Byte*>(bytes.constData());
    const size_t n = size_t(bytes.size());
    if (n < 4 || p[0] != 0xFF || p[1] != 0xD8) return false;
    size_t i = 2;
    bool scanned = false;
    while (true) {
        // Like libjpeg, stray bytes before a marker are passed over; fill bytes (0xFF) too.
        const void* next = i < n ? std::memchr(p + i, 0xFF, n - i) : nullptr;
        if (!next) return false;
        i = size_t(static_cast<const Byte*>(next) - p);
        while (i < n && p[i] == 0xFF) ++i;
        if (i >= n) return false;
        const Byte marker = p[i++];
        if (marker == 0xD9) return scanned;                              // end of image
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        if (i + 2 > n) return false;
        const size_t length = (size_t(p[i]) << 8) | p[i + 1];
        if (length < 2 || i + length > n) return false;
        i += length;
        if (marker != 0xDA) continue;
        // Start of scan: entropy-coded data up to the next marker that is not a stuffed byte
        // (FF 00) or a restart (FF D0..D7).
        scanned = true;
        while (true) {
            const void* ff = i < n ? std::memchr(p + i, 0xFF, n - i) : nullptr;
            if (!ff) return false;
            i = size_t(static_cast<const Byte*>(ff) - p);
            if (i + 1 >= n) return false;
            const Byte after = p[i + 1];
            if (after == 0x00 || (after >= 0xD0 && after <= 0xD7)) {
                i += 2;
            } else if (after == 0xFF) {
                ++i;
            } else {
                break;
            }
        }
    }
}

bool ImageIntegrity::isWholeBmp(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const Byte*>(bytes.constData());
    const qint64 n = bytes.size();
    if (n < 26 || p[0] != 'B' || p[1] != 'M') return false;
    const qint64 offset = littleEndian(p + 10, 4);
    const quint32 headerSize = littleEndian(p + 14, 4);
    qint64 width = 0, height = 0, bitsPerPixel = 0, compression = 0;
    if (headerSize == 12) {  // the old OS/2 header
        width = littleEndian(p + 18, 2);
        height = littleEndian(p + 20, 2);
        bitsPerPixel = littleEndian(p + 24, 2);
    } else {
        if (n < 34) return false;
        width = qint32(littleEndian(p + 18, 4));
        height = qint32(littleEndian(p + 22, 4));
        bitsPerPixel = littleEndian(p + 28, 2);
        compression = littleEndian(p + 30, 4);
    }
    // Run-length and embedded JPEG or PNG data have no fixed size; their readers are left to it.
    if (compression != 0 && compression != 3 && compression != 6) return offset < n;
    // A row's size fits (a 32-bit width times a 16-bit depth); the whole picture's may not, as a
    // header can name more bytes than 64 bits count, so the rows are counted by division.
    const qint64 rowBytes = ((std::abs(width) * bitsPerPixel + 31) / 32) * 4;
    if (offset > n) return false;
    return rowBytes == 0 || std::abs(height) <= (n - offset) / rowBytes;
}

bool ImageIntegrity::isWholeGif(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const Byte*>(bytes.constData());
    const qsizetype n = bytes.size();
    // Header and logical screen descriptor.
    if (n < 13 || !(bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))) return false;
    const auto colourTable = [](Byte packed) { return (packed & 0x80) ? qsizetype(3) << ((packed & 0x07) + 1) : 0; };
    qsizetype i = 13 + colourTable(p[10]);
    // Data sub-blocks, each led by its length, up to the empty one that ends them.
    const auto skipSubBlocks = [&] {
        while (i < n) {
            const Byte length = p[i++];
            if (length == 0) return true;
            i += length;
        }
        return false;
    };
    // The blocks, each named by its first byte, up to the trailer. Whatever follows the trailer
    // (writers pad with zero bytes) is no part of the picture.
    while (i < n) {
        switch (p[i++]) {
        case 0x3B:  // trailer
            return true;
        case 0x21:  // extension: its label, then sub-blocks
            if (++i > n || !skipSubBlocks()) return false;
            break;
        case 0x2C:  // image descriptor, its local colour table, the LZW code size, then sub-blocks
            if (i + 9 > n) return false;
            i += 9 + colourTable(p[i + 8]);
            if (++i > n || !skipSubBlocks()) return false;
            break;
        default:  // no block of the format: the reader stops here too
            return false;
        }
    }
    return false;
}

} // namespace ornivel

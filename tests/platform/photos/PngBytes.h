#pragma once

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QtGlobal>
#include <QRgb>

#include <array>
#include <functional>

namespace ornivel::test {

// PNG files laid out by hand, for the kinds Qt's writer never makes (a palette of two or four
// bits, grey of one bit, grey with alpha, interlacing): every pixel's samples are given as
// stored, each at most 2^depth - 1.
struct PngBytes {
    enum ColourType { grey = 0, rgb = 2, palette = 3, greyAlpha = 4, rgba = 6 };
    using Samples = std::function<QList<int>(int x, int y)>;

    // A palette entry's alpha below 255 gives the file a transparency chunk.
    static QByteArray make(QSize size, ColourType type, int depth, bool interlaced, const Samples& samples,
                           const QList<QRgb>& colours = {})
    {
        QByteArray header;
        appendBig(header, quint32(size.width()));
        appendBig(header, quint32(size.height()));
        header += char(depth);
        header += char(type);
        header += QByteArray(2, '\0') + char(interlaced ? 1 : 0);
        QByteArray file = QByteArray::fromHex("89504e470d0a1a0a") + chunk("IHDR", header);
        if (type == palette) {
            QByteArray entries, alphas;
            bool translucent = false;
            for (QRgb c : colours) {
                entries += char(qRed(c));
                entries += char(qGreen(c));
                entries += char(qBlue(c));
                alphas += char(qAlpha(c));
                translucent = translucent || qAlpha(c) < 255;
            }
            file += chunk("PLTE", entries);
            if (translucent) file += chunk("tRNS", alphas);
        }
        QByteArray raw;
        // Adam7's seven passes, each a picture of its own rows; one pass of every pixel without it.
        const QList<std::array<int, 4>> passes = interlaced
            ? QList<std::array<int, 4>>{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}
            : QList<std::array<int, 4>>{{0, 0, 1, 1}};
        for (const auto& [x0, y0, dx, dy] : passes) {
            if (x0 >= size.width()) continue;
            for (int y = y0; y < size.height(); y += dy) {
                raw += '\0'; // no filter
                int bits = 0, filled = 0;
                for (int x = x0; x < size.width(); x += dx) {
                    for (int sample : samples(x, y)) {
                        if (depth == 16) {
                            raw += char(sample >> 8);
                            raw += char(sample & 0xff);
                        } else if (depth == 8) {
                            raw += char(sample);
                        } else {
                            bits = (bits << depth) | sample;
                            filled += depth;
                            if (filled == 8) {
                                raw += char(bits);
                                bits = filled = 0;
                            }
                        }
                    }
                }
                if (filled > 0) raw += char(bits << (8 - filled));
            }
        }
        // qCompress writes the length first, then the zlib stream PNG holds.
        file += chunk("IDAT", qCompress(raw, 9).mid(4));
        return file + chunk("IEND", {});
    }

private:
    static void appendBig(QByteArray& into, quint32 value)
    {
        for (int shift = 24; shift >= 0; shift -= 8) into += char((value >> shift) & 0xff);
    }

    static quint32 crc(const QByteArray& bytes)
    {
        quint32 c = 0xffffffffu;
        for (const char byte : bytes) {
            c ^= quint8(byte);
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
        }
        return c ^ 0xffffffffu;
    }

    static QByteArray chunk(const char* type, const QByteArray& data)
    {
        QByteArray out;
        appendBig(out, quint32(data.size()));
        const QByteArray body = QByteArray(type) + data;
        out += body;
        appendBig(out, crc(body));
        return out;
    }
};

} // namespace ornivel::test

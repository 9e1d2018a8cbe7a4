/*
 * Builds the bytes of an animated WebP file. Qt encodes each colour as a still file, whose image
 * chunks are lifted out and wrapped in a frame chunk; the frames follow the header chunks, and the
 * RIFF header goes in front last, once the total size is known. If a still cannot be written, the
 * result is empty.
 */
#include "tests/platform/media/AnimatedWebp.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

namespace ornivel::test {

namespace {

// Lowest byte first, as RIFF and WebP store their numbers.
void put24(QByteArray& out, quint32 v)
{
    out.append(char(v & 0xff));
    out.append(char((v >> 8) & 0xff));
    out.append(char((v >> 16) & 0xff));
}

void put32(QByteArray& out, quint32 v)
{
    put24(out, v);
    out.append(char((v >> 24) & 0xff));
}

QByteArray chunk(const char* fourcc, const QByteArray& payload)
{
    QByteArray out(fourcc, 4);
    put32(out, quint32(payload.size()));
    out += payload;
    // Chunks start at even offsets; the filler byte is not counted in the size written above.
    if (payload.size() % 2) out.append('\0');
    return out;
}

// The bitstream chunks of a still WebP file (VP8L, or ALPH and VP8), without its header.
QByteArray imageChunks(const QByteArray& file)
{
    QByteArray out;
    int at = 12; // "RIFF", size, "WEBP"
    while (at + 8 <= file.size()) {
        const QByteArray id = file.mid(at, 4);
        const quint32 size = quint8(file[at + 4]) | quint8(file[at + 5]) << 8 | quint8(file[at + 6]) << 16 | quint32(quint8(file[at + 7])) << 24;
        // A size of 5 takes 6 bytes, so the next chunk starts 14 further on.
        const int padded = int(size + (size % 2));
        if (id == "VP8L" || id == "VP8 " || id == "ALPH") out += file.mid(at, 8 + padded);
        at += 8 + padded;
    }
    return out;
}

} // namespace

QByteArray animatedWebp(const QList<QColor>& frames, int side, int frameMilliseconds, int loops)
{
    QByteArray vp8x;
    vp8x.append(char(0x02 | 0x10)); // animation, alpha
    vp8x.append(3, '\0');
    // The format stores sides less one: 8 is written as 7.
    put24(vp8x, quint32(side - 1));
    put24(vp8x, quint32(side - 1));

    QByteArray anim;
    put32(anim, 0); // background
    anim.append(char(loops & 0xff));
    anim.append(char((loops >> 8) & 0xff));

    QByteArray body = "WEBP" + chunk("VP8X", vp8x) + chunk("ANIM", anim);
    for (const QColor& colour : frames) {
        QImage image(side, side, QImage::Format_ARGB32);
        image.fill(colour);
        QByteArray still;
        QBuffer buffer(&still);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "webp");
        // Quality 100 makes Qt's writer lossless, so a decoded pixel can be compared with the
        // exact colour.
        writer.setQuality(100);
        if (!writer.write(image)) return {};
        QByteArray frame;
        // The frame's x and y, both at the corner.
        put24(frame, 0);
        put24(frame, 0);
        put24(frame, quint32(side - 1));
        put24(frame, quint32(side - 1));
        put24(frame, quint32(frameMilliseconds));
        frame.append('\0');
        frame += imageChunks(still);
        body += chunk("ANMF", frame);
    }
    QByteArray file = "RIFF";
    // The size counts "WEBP" and what follows it, not these first eight bytes.
    put32(file, quint32(body.size()));
    return file + body;
}

} // namespace ornivel::test

#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QString>

namespace ornivel::test {

// Picture files as a camera or another program leaves them in the Pictures folder.
struct PictureFiles {
    // size, filled with fill, its top-left tenth marked red: where the mark ends up shows the
    // orientation that was applied.
    static QImage marked(QSize size = {400, 300}, QColor fill = QColor(20, 60, 200))
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(fill);
        QPainter(&image).fillRect(QRect(0, 0, size.width() / 10, size.height() / 10), Qt::red);
        return image;
    }

    // A JPEG of the picture as stored, with an EXIF orientation tag (1 to 8) when one is given.
    static QByteArray jpeg(const QImage& stored, int exifOrientation = 0)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        stored.save(&buffer, "JPEG", 95);
        if (exifOrientation <= 0) return bytes;
        // APP1 "Exif": a big-endian TIFF header and one IFD with the orientation (0x0112, SHORT).
        QByteArray tiff = QByteArray::fromHex("4d4d002a00000008" "0001" "011200030000000100") + char(exifOrientation)
                          + QByteArray::fromHex("0000" "00000000");
        QByteArray app1 = QByteArray("Exif\0\0", 6) + tiff;
        const int length = int(app1.size()) + 2;
        QByteArray segment = QByteArray::fromHex("ffe1") + char(length >> 8) + char(length & 0xff) + app1;
        return bytes.left(2) + segment + bytes.mid(2);
    }

    // Writes the bytes to the path (folders made as needed), dated so that lists sort by age.
    static QString write(const QString& path, const QByteArray& bytes, const QDateTime& modified = {})
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return {};
        file.close();
        if (modified.isValid()) {
            QFile dated(path);
            dated.open(QIODevice::ReadWrite);
            dated.setFileTime(modified, QFileDevice::FileModificationTime);
        }
        return path;
    }

    // Where the red mark sits in an upright picture: "TL", "TR", "BL" or "BR".
    static QString markCorner(const QImage& image)
    {
        auto red = [&](int x, int y) {
            const QColor c = image.pixelColor(x, y);
            return c.red() > 180 && c.blue() < 90;
        };
        const int w = image.width() - 3, h = image.height() - 3;
        if (red(2, 2)) return QStringLiteral("TL");
        if (red(w, 2)) return QStringLiteral("TR");
        if (red(2, h)) return QStringLiteral("BL");
        if (red(w, h)) return QStringLiteral("BR");
        return QStringLiteral("none");
    }
};

} // namespace ornivel::test

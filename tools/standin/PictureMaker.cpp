/*
 * Computes picture sizes and seeds and produces the pictures with Qt's painting and scaling. For a
 * generated picture the caller first settles a size and a seed, and drawn() takes its random
 * choices from that seed alone. enlarged() and retouched() start from an existing picture and
 * return a new one.
 */
#include "tools/standin/PictureMaker.h"

#include <QCryptographicHash>
#include <QPainter>
#include <QRadialGradient>
#include <QLinearGradient>
#include <QRandomGenerator>

#include <cmath>

namespace ornivel::standin {

QSize PictureMaker::sizeForAspectRatio(const QString& ratio)
{
    const QStringList sides = ratio.trimmed().split(QLatin1Char(':'));
    if (sides.size() != 2) return {};
    bool okW = false;
    bool okH = false;
    const double w = sides[0].trimmed().toDouble(&okW);
    const double h = sides[1].trimmed().toDouble(&okH);
    if (!okW || !okH || !std::isfinite(w) || !std::isfinite(h) || w <= 0 || h <= 0) return {};
    if (w == h) return {squareSide, squareSide};
    // 16:9 gives 768 * 9 / 16 = 432. An extreme ratio such as 100:1 would give 8 and is raised to
    // 16.
    const auto shortSide = [](double part, double whole) { return qMax(16, int(std::lround(longSide * part / whole))); };
    return w > h ? QSize(longSide, shortSide(h, w)) : QSize(shortSide(w, h), longSide);
}

quint64 PictureMaker::seedFrom(const QString& seedText, const QString& fallback)
{
    bool ok = false;
    const quint64 unsignedSeed = seedText.trimmed().toULongLong(&ok);
    if (ok) return unsignedSeed;
    // Negative seeds fail the unsigned parse and are read here; -1 becomes the largest 64-bit
    // value.
    const qint64 signedSeed = seedText.trimmed().toLongLong(&ok);
    if (ok) return quint64(signedSeed);
    const QByteArray digest = QCryptographicHash::hash(fallback.toUtf8(), QCryptographicHash::Sha256);
    quint64 value = 0;
    // Packs the first eight digest bytes into the number, highest byte first.
    for (int i = 0; i < 8; ++i) value = (value << 8) | quint8(digest[i]);
    return value;
}

QSize PictureMaker::fitted(const QSize& size, int limit)
{
    if (size.width() <= limit && size.height() <= limit) return size;
    // Rounding down can leave a thin picture without height: 10000 x 1 at limit 2048 scales to
    // 2048 x 0 and is raised to 2048 x 1.
    return size.scaled(limit, limit, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

QImage PictureMaker::drawn(const QSize& size, quint64 seed)
{
    // Both halves of the seed feed the generator. Adding, removing or moving a random call below
    // changes the picture that belongs to a seed.
    const quint32 words[2] = {quint32(seed), quint32(seed >> 32)};
    QRandomGenerator random(words, words + 2);
    const auto colour = [&random] {
        return QColor::fromHsv(random.bounded(360), 90 + random.bounded(166), 110 + random.bounded(146));
    };

    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, size.width(), size.height());
    background.setColorAt(0, colour());
    background.setColorAt(1, colour());
    painter.fillRect(image.rect(), background);

    painter.setPen(Qt::NoPen);
    const int shortest = qMin(size.width(), size.height());
    const int blobs = 3 + random.bounded(4);
    for (int i = 0; i < blobs; ++i) {
        const QPointF centre(random.bounded(size.width()), random.bounded(size.height()));
        const double radius = shortest * (0.1 + random.bounded(0.3));
        QRadialGradient blob(centre, radius);
        blob.setColorAt(0, colour());
        QColor edge = colour();
        // The rim is fully transparent, so the blob fades into the background.
        edge.setAlpha(0);
        blob.setColorAt(1, edge);
        painter.setBrush(blob);
        painter.drawEllipse(centre, radius, radius);
    }
    return image;
}

QImage PictureMaker::enlarged(const QImage& source)
{
    // 3000 x 2000 doubles to 6000 x 4000 and is fitted to 4096 x 2730.
    const QSize target = fitted(source.size() * 2, maxSide);
    return source.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage PictureMaker::retouched(const QImage& source)
{
    // Gives the painter a format it can draw on, which indexed pictures are not, and keeps
    // transparency.
    QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF face(image.width() * 0.3, image.height() * 0.2, image.width() * 0.4, image.height() * 0.5);
    QRadialGradient glow(face.center(), qMax(face.width(), face.height()) / 2);
    glow.setColorAt(0, QColor(255, 240, 220, 110));
    glow.setColorAt(1, QColor(255, 240, 220, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(face);
    painter.end();
    return image;
}

} // namespace ornivel::standin

/*
 * Finds an image by name in the search folders, then in the app's resources, and decodes the first
 * file that fits. The cache holds weak references, so it answers only while something still holds
 * the image. Changing the search folders clears it, because a name may then lead to another file.
 */
#include "platform/kit/base/ImageAssets.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace ornivel {

namespace {

Image renderSvg(const QString& path)
{
    QSvgRenderer renderer(path);
    if (!renderer.isValid()) return {};
    const QSize size = renderer.defaultSize().isEmpty() ? QSize(24, 24) : renderer.defaultSize();
    // Drawn at twice the size so that it stays sharp on high-density screens.
    QImage bitmap(size * 2, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, so it is cleared before the renderer draws over it.
    bitmap.fill(Qt::transparent);
    QPainter painter(&bitmap);
    renderer.render(&painter);
    painter.end();
    // A 24 by 24 drawing gives a 48 by 48 bitmap, and the scale of 2.0 matches that doubling.
    return Image(bitmap, 2.0);
}

Image load(const QString& folder, const QString& name)
{
    const QString base = folder + QLatin1Char('/') + name;
    if (QFile::exists(base + QStringLiteral(".svg"))) return renderSvg(base + QStringLiteral(".svg"));
    struct Candidate {
        const char* suffix;
        double scale;
    };
    static constexpr Candidate candidates[] = {
        {"@3x.png", 3.0}, {"@2x.png", 2.0}, {".png", 1.0}, {".jpg", 1.0}, {".jpeg", 1.0}, {".webp", 1.0},
    };
    for (const auto& c : candidates) {
        const QString path = base + QLatin1String(c.suffix);
        if (QFile::exists(path)) return Image::fromFile(path, c.scale);
    }
    return {};
}

} // namespace

QStringList& ImageAssets::searchPaths()
{
    static QStringList paths;
    return paths;
}

QHash<QString, Image::Weak>& ImageAssets::cache()
{
    static QHash<QString, Image::Weak> images;
    return images;
}

Image ImageAssets::named(const QString& name)
{
    // A slash could lead out of the folder being searched, so such a name finds nothing, as an
    // empty one does.
    if (name.isEmpty() || name.contains(QLatin1Char('/'))) return {};
    if (auto it = cache().constFind(name); it != cache().constEnd()) {
        // An entry whose image has gone locks to null; the name is then decoded again and the
        // insert below replaces the entry.
        if (Image kept = it->lock(); !kept.isNull()) return kept;
    }
    Image image;
    for (const QString& folder : searchPaths()) {
        image = load(folder, name);
        if (!image.isNull()) break;
    }
    if (image.isNull()) image = load(QStringLiteral(":/ornivel/images"), name);
    // A miss is not cached, so a later look-up searches the folders again.
    if (!image.isNull()) cache().insert(name, Image::Weak(image));
    return image;
}

void ImageAssets::addSearchPath(const QString& folder)
{
    // The newest folder goes first and wins over those added before; one already listed keeps its
    // place.
    if (!searchPaths().contains(folder)) searchPaths().prepend(folder);
    clearCache();
}

void ImageAssets::removeSearchPath(const QString& folder)
{
    searchPaths().removeAll(folder);
    clearCache();
}

void ImageAssets::clearCache()
{
    cache().clear();
}

} // namespace ornivel

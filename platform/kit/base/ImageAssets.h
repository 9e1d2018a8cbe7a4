#pragma once

#include "platform/core/Image.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace ornivel {

// The app's named images, from ":/ornivel/images/": name.svg, name@3x.png, name@2x.png, name.png,
// name.jpg or name.webp, first found wins. A name is decoded once while it is in use; later
// look-ups give the same image object. Once nothing holds the image any more (no screen shows
// it) its pixels go, and the next look-up decodes it again. A missing name gives a null image.
class ImageAssets {
public:
    static Image named(const QString& name);

    // Further folders searched before the resources (tests, local overrides).
    static void addSearchPath(const QString& folder);
    static void removeSearchPath(const QString& folder);
    static void clearCache();

private:
    static QStringList& searchPaths();
    static QHash<QString, Image::Weak>& cache();
};

} // namespace ornivel

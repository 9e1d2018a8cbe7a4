#pragma once

#include "platform/core/Image.h"

#include <QString>
#include <QUrl>

namespace ornivel {

// One thing to share: a picture, a text or an address.
struct ShareItem {
    Image image;
    QString text;
    QUrl url;

    static ShareItem ofImage(const Image& image) { return ShareItem{image, {}, {}}; }
    static ShareItem ofText(const QString& text) { return ShareItem{{}, text, {}}; }
    static ShareItem ofUrl(const QUrl& url) { return ShareItem{{}, {}, url}; }
};

} // namespace ornivel

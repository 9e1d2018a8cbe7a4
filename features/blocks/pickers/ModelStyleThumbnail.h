#pragma once

#include <QString>
#include <QUrl>

namespace ornivel {

// Where a catalogue thumbnail is: the asset base address followed by the record's path. Only an
// http or https address that stays under the base (scheme, host, port and path prefix, after
// "." and ".." are resolved) is used; anything else gives an empty address, which loads nothing.
class ModelStyleThumbnail {
public:
    static QUrl address(const QString& assetBase, const QString& imagePath);
};

} // namespace ornivel

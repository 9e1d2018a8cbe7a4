#pragma once

#include <QString>

namespace ornivel {

// Offered by the image-source picker to the web sources: the address of the picture the user
// chose. The picker downloads it and hands it to the photo lab. Call on the main thread.
class OnlineAssetDelegate {
public:
    virtual ~OnlineAssetDelegate() = default;
    virtual void onlineAssetSelected(const QString& urlString) = 0;
};

} // namespace ornivel

#pragma once

#include "platform/core/Image.h"

#include <memory>
#include <optional>

namespace ornivel {

class DownloadOnlineAssetProtocol;
class ViewController;

// The home a sample cell belongs to: it lends the cell its download use case and its screen (for
// the loading overlay), and takes the downloaded picture, or nothing when the download failed.
class ImageCollectionViewCellDelegate {
public:
    virtual ~ImageCollectionViewCellDelegate() = default;
    virtual std::shared_ptr<DownloadOnlineAssetProtocol> downloadOnlineAsset() const = 0;
    virtual ViewController* loaderScreen() = 0;
    virtual void sampleImageDownloaded(const std::optional<Image>& image) = 0;
};

} // namespace ornivel

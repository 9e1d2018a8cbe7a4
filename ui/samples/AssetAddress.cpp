/*
 * Builds an asset's address by putting the configured host directly before its path, with no
 * separator added, and loads the picture there into an image view.
 */
#include "ui/samples/AssetAddress.h"

#include "platform/media/ImageLoadError.h"
#include "platform/media/ImageLoader.h"
#include "platform/settings/Settings.h"

#include <QUrl>

namespace ornivel {

QString AssetAddress::of(const std::optional<QString>& path)
{
    return Settings::shared().assetHost + path.value_or(QString());
}

void AssetAddress::load(ImageView* view, const std::optional<QString>& path)
{
    load(view, path, {});
}

void AssetAddress::load(ImageView* view, const std::optional<QString>& path, std::function<void(bool shown)> done)
{
    if (!view) return;
    const QUrl url(of(path));
    if (!ImageLoader::isLoadable(url)) {
        // Stops a load still running for this view, so that its picture does not turn up after
        // this request has failed.
        ImageLoader::shared().cancel(view);
        if (done) done(false);
        return;
    }
    if (!done) {
        ImageLoader::shared().setImage(view, url);
        return;
    }
    // A cancelled load reports nothing, so done must not be relied on to run every time.
    ImageLoader::shared().setImage(view, url, {}, {}, [done = std::move(done)](Result<LoadedImage, ImageLoadError> result) {
        if (result) done(true);
        else if (result.error().kind != ImageLoadError::Kind::Cancelled) done(false);
    });
}

} // namespace ornivel

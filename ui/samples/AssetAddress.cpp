#include "ui/samples/AssetAddress.h"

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
    if (!view) return;
    const QUrl url(of(path));
    if (ImageLoader::isLoadable(url)) ImageLoader::shared().setImage(view, url);
    else ImageLoader::shared().cancel(view);
}

} // namespace ornivel

#pragma once

#include "platform/core/Image.h"
#include "ui/samples/AssetsDataSource.h"

#include <QString>

#include <functional>
#include <memory>

namespace ornivel {

// What the tools screens hand the generative-fill home (storyboard "MagicFill",
// "GenerativeFillHomeViewController") when they open it for inpainting or for outpaint: its
// texts, its samples, and what to do with the picture the user picks. The home adopts this, so
// that openers reach it by identifier without including it.
struct SampleAssetsHomeSetup {
    enum class Mode { inpaint, outpaint };

    Mode type = Mode::inpaint;
    QString headerTitle;
    QString headerText;
    QString descriptionText;
    std::shared_ptr<AssetsDataSource> assetDataSource;
    // The sections read once from the data source when the opener made the setup.
    QList<AssetType> assets;
    std::function<void(const Image&)> onImageSelection;
};

class SampleAssetsHomeConfigurable {
public:
    virtual ~SampleAssetsHomeConfigurable() = default;
    virtual void configureSampleAssetsHome(const SampleAssetsHomeSetup& setup) = 0;
};

} // namespace ornivel

#pragma once

#include "data/records/SampleAsset.h"

#include <QList>

namespace ornivel {

// One section of a sample-assets home: the video card (its first sample), the grid of sample
// pictures, or the upload tile.
struct AssetType {
    enum class Case { video, image, uploadImage };

    Case kind = Case::uploadImage;
    QList<SampleAsset> assets; // none for the upload tile

    static AssetType video(QList<SampleAsset> assets) { return {Case::video, std::move(assets)}; }
    static AssetType image(QList<SampleAsset> assets) { return {Case::image, std::move(assets)}; }
    static AssetType uploadImage() { return {Case::uploadImage, {}}; }

    bool operator==(const AssetType&) const = default;
};

} // namespace ornivel

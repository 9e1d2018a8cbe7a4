/*
 * Turns a collection's pictures and their variations into one flat run of pages, and maps a
 * selection onto that run. flattenVariations must run again after the pictures or variations
 * change, since pageImage reads the stored pages, whereas selectedFlatIndex counts afresh. Both
 * put a picture's variations first and its own page last, so the two orders have to change
 * together.
 */
#include "features/blocks/results/FullScreenPreviewCollectionDataProvider.h"

#include "platform/core/Diagnostics.h"

#include <algorithm>

namespace ornivel {

QList<Image> FullScreenPreviewCollectionDataProvider::variationsOf(const Image& image) const
{
    for (const auto& [key, variations] : collectionImagesVariations)
        if (key == image) return variations;
    return {};
}

QList<Image> FullScreenPreviewCollectionDataProvider::variationsAt(int i) const
{
    if (collectionImagesVariations.isEmpty()) return {};
    // Reads with peek because at would decode the picture and move the page on show; an undecoded
    // picture cannot be matched to a key.
    const Image image = collectionImages.peek(i);
    return image.isNull() ? QList<Image>() : variationsOf(image);
}

Image FullScreenPreviewCollectionDataProvider::pageImage(int page) const
{
    if (page < 0 || page >= flatVariationsImagesCombined.size()) return {};
    const FlatMappedPreviewImageData& data = flatVariationsImagesCombined.at(page);
    // A null image marks a page that is read through at, which decodes it if needed and makes it
    // the one on show.
    return data.image.isNull() ? collectionImages.at(data.imageIndex) : data.image;
}

void FullScreenPreviewCollectionDataProvider::flattenVariations()
{
    flatVariationsImagesCombined.clear();
    flatVariationsImagesCombined.reserve(collectionImages.size());
    // A picture decoded on demand stays out of the pages, so they keep none of them.
    const bool given = !collectionImages.decodesOnDemand();
    for (int i = 0; i < collectionImages.size(); ++i) {
        const QList<Image> variations = variationsAt(i);
        for (int j = 0; j < variations.size(); ++j) flatVariationsImagesCombined.append({variations.at(j), i, j});
        flatVariationsImagesCombined.append({given ? collectionImages.peek(i) : Image(), i, std::nullopt});
    }
}

void FullScreenPreviewCollectionDataProvider::updateSelection(int imageIndex, std::optional<int> variationIndex)
{
    // The new selection is checked as well as the stored one: a stale index from a reused cell or
    // a page would otherwise leave the selection pointing past the pictures.
    const bool valid = imageIndex >= 0 && imageIndex < collectionImages.size()
                       && (!variationIndex
                           || (*variationIndex >= 0 && *variationIndex < variationsAt(imageIndex).size()));
    if (!valid) {
        Diagnostics::log(QStringLiteral("updateSelection(imageIndex:variationIndex:)"), QStringLiteral("invalid selected image index"));
        return;
    }
    selectedImageIndex = imageIndex;
    selectedVariationIndex = variationIndex;
}

int FullScreenPreviewCollectionDataProvider::selectedFlatIndex() const
{
    if (collectionImages.isEmpty()) return 0;
    const int selected = std::clamp(selectedImageIndex, 0, int(collectionImages.size()) - 1);
    int index = 0;
    // Each earlier picture takes its variations plus one page. With 2, 0 and 3 variations, picture
    // 2 starts at 3 + 1 = 4; its variation 1 is page 5 and the picture itself is page 4 + 3 = 7.
    for (int i = 0; i < selected; ++i) index += int(variationsAt(i).size()) + 1;
    const int own = int(variationsAt(selected).size());
    const int variation = selectedVariationIndex ? std::clamp(*selectedVariationIndex, 0, own) : own;
    return index + variation;
}

} // namespace ornivel

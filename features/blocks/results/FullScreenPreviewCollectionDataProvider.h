#pragma once

#include "features/blocks/results/FlatMappedPreviewImageData.h"
#include "features/blocks/results/PreviewPictures.h"

#include <QList>

#include <optional>
#include <utility>

namespace ornivel {

// What the full-screen preview shows: the collection's pictures, each picture's variations, and
// the pages made of both. A picture's variations come as pages before the picture's own page.
struct FullScreenPreviewCollectionDataProvider {
    // Decoded as their pages show (PreviewPictures); a page of a picture not yet decoded holds a
    // null image and is read from here.
    PreviewPictures collectionImages;
    // Keyed by the picture object itself; a picture without an entry has no variations, and so
    // has a picture not yet decoded.
    QList<std::pair<Image, QList<Image>>> collectionImagesVariations;
    QList<FlatMappedPreviewImageData> flatVariationsImagesCombined;
    int selectedImageIndex = 0;
    std::optional<int> selectedVariationIndex;

    QList<Image> variationsOf(const Image& image) const;
    // The variations of picture i, read without decoding it.
    QList<Image> variationsAt(int i) const;
    // The picture of page p: a variation, or a collection picture (decoded now if need be).
    Image pageImage(int page) const;
    // Rebuilds the pages from the pictures and their variations.
    void flattenVariations();
    // Takes the new selection when it is a picture of the collection and, with a variation, one
    // of that picture's; anything else is reported and changes nothing.
    void updateSelection(int imageIndex, std::optional<int> variationIndex);
    // The page of the selection; 0 for an empty collection.
    int selectedFlatIndex() const;
};

} // namespace ornivel

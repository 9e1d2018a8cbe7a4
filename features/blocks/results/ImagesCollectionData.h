#pragma once

#include "features/blocks/results/CollectionRowChildDataSource.h"
#include "features/blocks/results/ImageDataWrapper.h"
#include "features/blocks/results/ResultCustomizationType.h"

#include <QList>
#include <QMap>
#include <QString>

namespace ornivel {

// A group of related result pictures, newest first, with the one that is selected. A collection
// is never empty and its selected index is valid; the component that owns the collections keeps
// it so (removing the last picture removes the collection).
struct ImagesCollectionData {
    QString id;
    QList<ImageDataWrapper> imageWrappers;
    qsizetype selectedIndex = 0;

    // A new collection holding one picture, selected, under a new id.
    static ImagesCollectionData init(ImageDataWrapper first);

    // The selected picture was replaced by a customised version. Returns false, changing nothing,
    // when no picture is selected (an index out of range).
    bool applyCustomization(ResultCustomizationType type, const QString& processedImagePath);

    QList<QString> processedImagePaths() const;
    // Per shown path; when two pictures share a path the later one decides.
    QMap<QString, bool> variationFlags() const;
    QMap<QString, bool> imageRemixFlags() const;

    bool operator==(const ImagesCollectionData&) const = default;
};

static_assert(CollectionRowChildDataSource<ImagesCollectionData>);

} // namespace ornivel

#pragma once

#include "features/blocks/results/ImagesCollectionData.h"
#include "platform/kit/base/IndexPath.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace ornivel {

class ResultCollectionsComponentDataSource;

// What the result collections component keeps track of in the collections it is given, apart
// from what it shows: which collection and picture a page stands for (a page per collection),
// where a collection is by its id, a picture's place among all results, and the changes to the
// collections that keep each one non-empty with a valid selection. Indexes out of range change
// nothing: the thumbnail row and the pages may still show a copy from before a change.
class ResultCollectionsBookkeeping {
public:
    explicit ResultCollectionsBookkeeping(ResultCollectionsComponentDataSource& collections);

    const QList<ImagesCollectionData>& collections() const;
    // The collection and selected picture a page shows; none for a page that is not there.
    const ImagesCollectionData* collectionAt(const std::optional<IndexPath>& page) const;
    const ImageDataWrapper* selectedWrapperAt(const std::optional<IndexPath>& page) const;
    // What is recorded of a page's selected picture: reported, given feedback on, the original it
    // was made from (none for an empty picture); false or none for a page that is not there.
    bool isNsfwAt(const std::optional<IndexPath>& page) const;
    bool hasFeedbackAt(const std::optional<IndexPath>& page) const;
    std::optional<Image> originalImageAt(const std::optional<IndexPath>& page) const;
    std::optional<qsizetype> indexOfCollection(const QString& id) const;
    bool hasImage(qsizetype collection, qsizetype image) const;
    // The place, from 0, of the selected picture of a collection among the pictures of all
    // collections, collection after collection.
    qsizetype placeOfSelected(qsizetype collection) const;
    // A page's name: its selected picture's place among all results, which grows as more come
    // into any collection, and its prompt.
    QString pictureNameAt(const IndexPath& page) const;
    // A picture of a collection may go unless it is the last of all: the row hides its cross
    // then, and a stale cross must not empty the screen.
    bool canRemove(const ImagesCollectionData& collection, qsizetype image) const;
    // The shown paths of every collection, collection after collection.
    QList<QString> allProcessedImagePaths() const;

    // A picture put first in a collection and selected.
    void prependImage(qsizetype collection, const ImageDataWrapper& wrapper);
    // Returns false, changing nothing, for an index past the collection's pictures.
    bool selectImage(qsizetype collection, qsizetype image);
    void revertSelectedCustomization(qsizetype collection);
    // A collection's last picture takes the collection with it; otherwise the selection moves
    // back by one, as the row shows it.
    enum class Removed { Nothing, Picture, Collection };
    Removed removeImage(qsizetype collection, qsizetype image);
    // What a page's request brought back, recorded on its picture; false when the picture has gone.
    bool recordCustomization(const QString& collectionId, const QString& providerId, ResultCustomizationType type,
                             const QString& processedImagePath);
    bool recordFeedback(const QString& collectionId, const ImageProvider& record, bool reportedNsfw);

private:
    // Completions find their picture again by identity: the collections may have changed while
    // the request ran, and a row number would then point at another picture.
    bool changeRecord(const QString& collectionId, const QString& providerId, const std::function<void(ImageProvider&)>& change);

    ResultCollectionsComponentDataSource& m_collections;
};

} // namespace ornivel

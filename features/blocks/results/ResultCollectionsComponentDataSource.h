#pragma once

#include "features/blocks/results/ImagesCollectionData.h"

#include <QList>

#include <optional>
#include <utility>

namespace ornivel {

// All result collections of one screen, newest first, with a cached total of their pictures.
// The collections change only through this class, so that every change, in place or not, marks
// the cached total as stale.
class ResultCollectionsComponentDataSource {
public:
    const QList<ImagesCollectionData>& imageCollections() const { return m_imageCollections; }
    void setImageCollections(QList<ImagesCollectionData> collections);

    // Runs change on the collections and marks them modified, even when change throws.
    template<class Change>
    decltype(auto) modifyImageCollections(Change&& change)
    {
        const MarkModified mark{this};
        return std::forward<Change>(change)(m_imageCollections);
    }

    std::optional<qsizetype> cachedImagesCount() const { return m_cachedImagesCount; }
    bool hasModifiedCollection() const { return m_hasModifiedCollection; }
    void setHasModifiedCollection(bool modified) { m_hasModifiedCollection = modified; }

    // The number of pictures in all collections; counted again only after a change.
    qsizetype totalImagesCount();

    bool operator==(const ResultCollectionsComponentDataSource&) const = default;

private:
    struct MarkModified {
        ResultCollectionsComponentDataSource* owner;
        ~MarkModified() { owner->m_hasModifiedCollection = true; }
    };

    QList<ImagesCollectionData> m_imageCollections;
    std::optional<qsizetype> m_cachedImagesCount;
    bool m_hasModifiedCollection = false;
};

} // namespace ornivel

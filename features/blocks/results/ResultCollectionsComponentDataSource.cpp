/*
 * Replaces the whole list of collections and counts their pictures, keeping the count until the
 * modified flag marks it stale.
 */
#include "features/blocks/results/ResultCollectionsComponentDataSource.h"

namespace ornivel {

void ResultCollectionsComponentDataSource::setImageCollections(QList<ImagesCollectionData> collections)
{
    m_imageCollections = std::move(collections);
    m_hasModifiedCollection = true;
}

qsizetype ResultCollectionsComponentDataSource::totalImagesCount()
{
    // An empty cache forces the first count even when nothing is marked modified.
    if (m_hasModifiedCollection || !m_cachedImagesCount) {
        qsizetype total = 0;
        for (const ImagesCollectionData& collection : m_imageCollections)
            total += collection.imageWrappers.size();
        m_cachedImagesCount = total;
        m_hasModifiedCollection = false;
    }
    return *m_cachedImagesCount;
}

} // namespace ornivel

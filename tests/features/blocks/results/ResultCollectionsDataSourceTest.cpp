/*
 * Checks the picture count kept by the results data source: how it is cached, what marks it stale,
 * and what a copy shares with its source. A change made through modifyImageCollections or
 * setImageCollections raises the modified flag, and the next totalImagesCount call recounts and
 * clears it. The order of calls therefore matters in these tests, since asking for the total
 * alters what the flag and the cached count report afterwards.
 */
#include "features/blocks/jobs/ImageSettingsAdoption.h"
#include "features/blocks/results/ResultCollectionsComponentDataSource.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace ornivel;

namespace {

// The init call already supplies 0.png, so the loop adds pictures - 1 more in front of it. For 3
// the order is 2.png, 1.png, 0.png; an argument of 0 still gives one picture.
ImagesCollectionData collectionOf(int pictures)
{
    ImagesCollectionData collection = ImagesCollectionData::init({ImageProvider::init(QStringLiteral("0.png")), TextToImageDetail{}});
    for (int i = 1; i < pictures; ++i)
        collection.imageWrappers.prepend({ImageProvider::init(QString::number(i) + QStringLiteral(".png")), TextToImageDetail{}});
    return collection;
}

} // namespace

TEST(ResultCollectionsComponentDataSourceTest, EmptyScreenCountsNoPictures)
{
    ResultCollectionsComponentDataSource source;
    // The cached count has no value yet, which differs from a count of zero. This has to come
    // before totalImagesCount, which fills the cache.
    EXPECT_FALSE(source.cachedImagesCount());
    EXPECT_FALSE(source.hasModifiedCollection());
    EXPECT_EQ(source.totalImagesCount(), 0);
    EXPECT_EQ(source.cachedImagesCount(), 0);
}

TEST(ResultCollectionsComponentDataSourceTest, EveryKindOfChangeIsCountedAgain)
{
    ResultCollectionsComponentDataSource source;
    source.modifyImageCollections([](QList<ImagesCollectionData>& c) { c.prepend(collectionOf(2)); });
    EXPECT_TRUE(source.hasModifiedCollection());
    EXPECT_EQ(source.totalImagesCount(), 2);
    EXPECT_FALSE(source.hasModifiedCollection());

    source.modifyImageCollections([](QList<ImagesCollectionData>& c) { c.prepend(collectionOf(3)); });
    EXPECT_EQ(source.totalImagesCount(), 5);

    // A change inside one collection, not to the list itself.
    source.modifyImageCollections([](QList<ImagesCollectionData>& c) { c[1].imageWrappers.removeFirst(); });
    // The second collection was prepended, so index 1 is the first one; it drops from 2 pictures
    // to 1, and 3 + 1 = 4.
    EXPECT_EQ(source.totalImagesCount(), 4);

    source.modifyImageCollections([](QList<ImagesCollectionData>& c) { c.removeFirst(); });
    EXPECT_EQ(source.totalImagesCount(), 1);

    source.setImageCollections({collectionOf(4), collectionOf(4)});
    EXPECT_TRUE(source.hasModifiedCollection());
    EXPECT_EQ(source.totalImagesCount(), 8);
    EXPECT_EQ(source.cachedImagesCount(), 8);
}

TEST(ResultCollectionsComponentDataSourceTest, ChangeThatThrowsHalfwayStillMarksTheCountStale)
{
    ResultCollectionsComponentDataSource source;
    EXPECT_EQ(source.totalImagesCount(), 0);
    EXPECT_THROW(source.modifyImageCollections([](QList<ImagesCollectionData>& c) {
        c.prepend(collectionOf(1));
        throw std::runtime_error("interrupted");
    }),
                 std::runtime_error);
    // The prepend done before the throw stays in the list. Had the exception skipped the stale
    // mark, the cached 0 from above would come back here.
    EXPECT_EQ(source.totalImagesCount(), 1);
}

TEST(ResultCollectionsComponentDataSourceTest, CopiesAreIndependent)
{
    ResultCollectionsComponentDataSource original;
    original.setImageCollections({collectionOf(2)});
    EXPECT_EQ(original.totalImagesCount(), 2);

    ResultCollectionsComponentDataSource copy = original;
    copy.modifyImageCollections([](QList<ImagesCollectionData>& c) {
        c[0].imageWrappers[0].imageProvider.applyCustomization(ResultCustomizationType::upscale, QStringLiteral("up.png"));
        TextToImageDetail current;
        current.prompt = QStringLiteral("edited");
        c[0].imageWrappers[0].imageSettingsProvider = current;
        c.append(collectionOf(1));
    });

    EXPECT_FALSE(original.hasModifiedCollection());
    EXPECT_EQ(original.totalImagesCount(), 2);
    const ImageDataWrapper& kept = original.imageCollections()[0].imageWrappers[0];
    // collectionOf(2) puts 1.png in front of 0.png, so index 0 is 1.png.
    EXPECT_EQ(kept.imageProvider.processedImagePath, QStringLiteral("1.png"));
    EXPECT_TRUE(kept.imageSettingsProvider.as<TextToImageDetail>()->prompt.isEmpty());
    EXPECT_EQ(copy.totalImagesCount(), 3);
}

/*
 * These tests pin down how a picture record keeps its stored file, its processed file and the
 * marks of applied customisations, and how a collection passes a customisation on to its selected
 * picture. A record starts with both paths equal; applying moves the processed path into the base
 * path and puts the new file in its place, and reverting goes back to the base path. The
 * collection tests build on such records and check the selection index, the path list and the flag
 * maps keyed by processed path. The record tests compare single fields as well as whole records,
 * so a change to a field the test does not name can still show up.
 */
#include "features/blocks/jobs/ImageSettingsAdoption.h"
#include "features/blocks/results/ImagesCollectionData.h"

#include <gtest/gtest.h>

#include <QUuid>

#include <variant>
#include <vector>

using namespace ornivel;

namespace {

using Type = ResultCustomizationType;

// Goes through ImageProvider::init, so two wrappers made from the same path are still separate
// records with their own ids.
ImageDataWrapper wrapper(const QString& path, std::optional<VariationData> variation = std::nullopt)
{
    return ImageDataWrapper{ImageProvider::init(path, std::move(variation)), TextToImageDetail{}};
}

bool isNewUuid(const QString& id)
{
    // Parsing alone is too lenient: QUuid also reads lower case and braces. An id that fails to
    // parse comes back as the null id, so garbage is refused by the first condition.
    return !QUuid::fromString(id).isNull() && id == id.toUpper() && !id.startsWith(QLatin1Char('{'));
}

struct Apply {
    Type type;
    QString path;
};
struct Revert {};
using Step = std::variant<Apply, Revert>;

// Every flag starts false, so an empty {} in the case table means that nothing is applied at the
// end.
struct Flags {
    bool upscale = false;
    bool facefix = false;
    bool imageRemix = false;
};

} // namespace

TEST(ImageProviderTest, NewRecordShowsTheStoredFileWithNothingApplied)
{
    const VariationData variation{QStringLiteral("a cat at night"), QStringLiteral("blur"), 0.35f};
    const ImageProvider plain = ImageProvider::init(QStringLiteral("A1.png"));
    const ImageProvider varied = ImageProvider::init(QStringLiteral("B2.png"), variation);

    EXPECT_TRUE(isNewUuid(plain.id)) << plain.id.toStdString();
    EXPECT_NE(plain.id, varied.id);
    EXPECT_EQ(plain.basePath, QStringLiteral("A1.png"));
    EXPECT_EQ(plain.processedImagePath, QStringLiteral("A1.png"));
    EXPECT_TRUE(plain.feedbackRecords.isEmpty());
    EXPECT_TRUE(plain.nsfwRecords.isEmpty());
    EXPECT_FALSE(plain.isUpscaleApplied || plain.isFacefixApplied || plain.isImageRemixApplied);
    EXPECT_FALSE(plain.latestCustomization());
    EXPECT_FALSE(plain.variationData);
    EXPECT_EQ(varied.variationData, variation);
}

// A record remembers one file back. Upscale then face fix takes base and processed from a.png,
// a.png to a.png, b.png and then to b.png, c.png. A revert gives b.png, b.png: the upscale stays
// applied but is no longer the latest, so a second revert finds nothing to undo and a.png is out
// of reach.
TEST(ImageProviderTest, CustomisationsKeepOneStepOfHistory)
{
    struct Case {
        const char* name;
        std::vector<Step> steps;
        QString basePath;
        QString processedImagePath;
        Flags applied;
        std::optional<Type> latest;
    };
    // Each row gives the state after its last step. Applying the same type twice still moves the
    // base path on to b.png, though the applied flag was already set.
    const Case cases[] = {
        {"revert with nothing applied", {Revert{}}, "a.png", "a.png", {}, std::nullopt},
        {"upscale", {Apply{Type::upscale, "b.png"}}, "a.png", "b.png", {true, false, false}, Type::upscale},
        {"upscale, revert", {Apply{Type::upscale, "b.png"}, Revert{}}, "a.png", "a.png", {}, std::nullopt},
        {"upscale, face fix, revert",
         {Apply{Type::upscale, "b.png"}, Apply{Type::facefix, "c.png"}, Revert{}},
         "b.png", "b.png", {true, false, false}, std::nullopt},
        {"upscale, face fix, revert, revert",
         {Apply{Type::upscale, "b.png"}, Apply{Type::facefix, "c.png"}, Revert{}, Revert{}},
         "b.png", "b.png", {true, false, false}, std::nullopt},
        {"upscale twice", {Apply{Type::upscale, "b.png"}, Apply{Type::upscale, "c.png"}},
         "b.png", "c.png", {true, false, false}, Type::upscale},
        {"face fix, remix", {Apply{Type::facefix, "b.png"}, Apply{Type::imageRemix, "c.png"}},
         "b.png", "c.png", {false, true, true}, Type::imageRemix},
        {"face fix, upscale, revert",
         {Apply{Type::facefix, "b.png"}, Apply{Type::upscale, "c.png"}, Revert{}},
         "b.png", "b.png", {false, true, false}, std::nullopt},
        {"remix, revert", {Apply{Type::imageRemix, "b.png"}, Revert{}}, "a.png", "a.png", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageProvider provider = ImageProvider::init(QStringLiteral("a.png"));
        // The flag rules are checked after each step, not just at the end, so a bad state in the
        // middle of a sequence is caught too.
        for (const Step& step : c.steps) {
            // get_if gives null when the step holds a Revert, which sends it to the else branch.
            if (const auto* apply = std::get_if<Apply>(&step))
                provider.applyCustomization(apply->type, apply->path);
            else
                provider.revertLatestCustomization();
            // At most one latest flag, and never without its applied flag.
            EXPECT_LE(int(provider.isUpscaleLatest) + int(provider.isFacefixLatest) + int(provider.isImageRemixLatest), 1);
            EXPECT_TRUE(!provider.isUpscaleLatest || provider.isUpscaleApplied);
            EXPECT_TRUE(!provider.isFacefixLatest || provider.isFacefixApplied);
            EXPECT_TRUE(!provider.isImageRemixLatest || provider.isImageRemixApplied);
        }
        EXPECT_EQ(provider.basePath, c.basePath);
        EXPECT_EQ(provider.processedImagePath, c.processedImagePath);
        EXPECT_EQ(provider.isUpscaleApplied, c.applied.upscale);
        EXPECT_EQ(provider.isFacefixApplied, c.applied.facefix);
        EXPECT_EQ(provider.isImageRemixApplied, c.applied.imageRemix);
        // Two optionals are compared here, so nullopt in the table demands that no customisation
        // counts as the latest.
        EXPECT_EQ(provider.latestCustomization(), c.latest);
    }
}

TEST(ImageProviderTest, RevertWithNothingAppliedLeavesEveryFieldAsItWas)
{
    ImageProvider provider = ImageProvider::init(QStringLiteral("a.png"), VariationData{QStringLiteral("p"), std::nullopt, 0.5f});
    // A record with an entry in it makes the comparison stronger: clearing an already empty map
    // would go unnoticed.
    provider.feedbackRecords.insert(QStringLiteral("a.png"), true);
    const ImageProvider before = provider;
    provider.revertLatestCustomization();
    EXPECT_EQ(provider, before);
}

// The collection's id is made anew by each init, even from the same wrapper, while the wrapper
// itself goes in unchanged with its own id.
TEST(ImagesCollectionDataTest, NewCollectionHoldsOneSelectedPictureUnderItsOwnId)
{
    const ImageDataWrapper first = wrapper(QStringLiteral("a.png"));
    const ImagesCollectionData collection = ImagesCollectionData::init(first);
    EXPECT_TRUE(isNewUuid(collection.id));
    EXPECT_NE(collection.id, first.imageProvider.id);
    ASSERT_EQ(collection.imageWrappers.size(), 1);
    EXPECT_EQ(collection.imageWrappers.front(), first);
    EXPECT_EQ(collection.selectedIndex, 0);
    EXPECT_NE(ImagesCollectionData::init(first).id, collection.id);
}

TEST(ImagesCollectionDataTest, CustomisationChangesOnlyTheSelectedPicture)
{
    ImagesCollectionData collection = ImagesCollectionData::init(wrapper(QStringLiteral("old.png")));
    collection.imageWrappers.prepend(wrapper(QStringLiteral("new.png")));
    // Prepending pushed old.png from index 0 to index 1, and the index is a plain number that has
    // to be set to follow it.
    collection.selectedIndex = 1;
    // This is a copy, not a reference, so it keeps the state from before the customisation.
    const ImageDataWrapper untouched = collection.imageWrappers[0];

    EXPECT_TRUE(collection.applyCustomization(Type::facefix, QStringLiteral("old-fixed.png")));

    EXPECT_EQ(collection.imageWrappers[0], untouched);
    const ImageProvider& changed = collection.imageWrappers[1].imageProvider;
    EXPECT_EQ(changed.basePath, QStringLiteral("old.png"));
    EXPECT_EQ(changed.processedImagePath, QStringLiteral("old-fixed.png"));
    EXPECT_TRUE(changed.isFacefixApplied && changed.isFacefixLatest);
}

TEST(ImagesCollectionDataTest, CustomisationWithoutASelectedPictureChangesNothing)
{
    // With two pictures the valid indexes are 0 and 1. The values tried are one below the range,
    // the first one past it, and one far beyond.
    for (const qsizetype index : {qsizetype(-1), qsizetype(2), qsizetype(100)}) {
        SCOPED_TRACE(index);
        ImagesCollectionData collection = ImagesCollectionData::init(wrapper(QStringLiteral("a.png")));
        collection.imageWrappers.append(wrapper(QStringLiteral("b.png")));
        collection.selectedIndex = index;
        const ImagesCollectionData before = collection;
        // The refusal is reported through the return value, and the comparison below shows that
        // neither picture nor the index moved.
        EXPECT_FALSE(collection.applyCustomization(Type::upscale, QStringLiteral("c.png")));
        EXPECT_EQ(collection, before);
    }
}

// Two prepends give the order source, varied, plain. Remixing the first one changes its processed
// path, so it appears as remixed.png in the list and as a key in both maps, and source.png appears
// in neither.
TEST(ImagesCollectionDataTest, ThumbnailRowReadsPathsAndFlagsInOrder)
{
    ImagesCollectionData collection = ImagesCollectionData::init(wrapper(QStringLiteral("plain.png")));
    collection.imageWrappers.prepend(wrapper(QStringLiteral("varied.png"), VariationData{QStringLiteral("p"), std::nullopt, 0.7f}));
    collection.imageWrappers.prepend(wrapper(QStringLiteral("source.png")));
    collection.selectedIndex = 0;
    collection.applyCustomization(Type::imageRemix, QStringLiteral("remixed.png"));
    // The selection moves to another picture before reading, as the row covers all pictures and
    // not the selected one.
    collection.selectedIndex = 2;

    EXPECT_EQ(collection.processedImagePaths(),
              (QList<QString>{QStringLiteral("remixed.png"), QStringLiteral("varied.png"), QStringLiteral("plain.png")}));
    // A QMap sorts by key, so the order of the pictures is tested by the path list alone; the maps
    // test which path carries which flag.
    EXPECT_EQ(collection.variationFlags(),
              (QMap<QString, bool>{{QStringLiteral("remixed.png"), false}, {QStringLiteral("varied.png"), true}, {QStringLiteral("plain.png"), false}}));
    EXPECT_EQ(collection.imageRemixFlags(),
              (QMap<QString, bool>{{QStringLiteral("remixed.png"), true}, {QStringLiteral("varied.png"), false}, {QStringLiteral("plain.png"), false}}));
}

TEST(ImagesCollectionDataTest, WhenTwoPicturesShareAPathTheLaterOneDecides)
{
    ImagesCollectionData collection = ImagesCollectionData::init(wrapper(QStringLiteral("same.png")));
    // An empty VariationData still fills the optional, so this picture counts as a variation. It
    // lands at index 0, and the plain one at index 1 overwrites its entry with false.
    collection.imageWrappers.prepend(wrapper(QStringLiteral("same.png"), VariationData{}));
    EXPECT_EQ(collection.variationFlags(), (QMap<QString, bool>{{QStringLiteral("same.png"), false}}));
    // With the order turned round, the variation is written last and the same key now reads true.
    std::swap(collection.imageWrappers[0], collection.imageWrappers[1]);
    EXPECT_EQ(collection.variationFlags(), (QMap<QString, bool>{{QStringLiteral("same.png"), true}}));

    // A default-made collection has no wrappers, unlike one from init, and the readers must cope
    // with that.
    const ImagesCollectionData empty;
    EXPECT_TRUE(empty.processedImagePaths().isEmpty());
    EXPECT_TRUE(empty.variationFlags().isEmpty());
    EXPECT_TRUE(empty.imageRemixFlags().isEmpty());
}

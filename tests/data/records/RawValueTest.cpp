/*
 * Pins the text of each enumeration case, since these texts are what fromRawValue accepts and
 * rawValue gives. One test walks allCases for each type, reads every text back to its case and
 * compares the ordered list with a literal one. The other tries near misses, which must give no
 * case at all.
 */
#include "data/records/AssetSource.h"
#include "data/records/CNMode.h"
#include "data/records/FeatureType.h"
#include "data/records/GeneralModelStyleSelectionTab.h"
#include "data/records/ImageRemixAdvanceSetting.h"
#include "data/records/InpaintingAdvanceSettings.h"
#include "data/records/TextToImageAdvanceSetting.h"
#include "data/records/feedbackFeature.h"
#include "data/records/feedbackType.h"

#include <gtest/gtest.h>

#include <functional>

using namespace ornivel;

namespace {

// The texts of every case in declaration order, each read back to the case it came from.
template <typename E>
QStringList textsReadingBack()
{
    QStringList texts;
    // The order comes from allCases, so adding, dropping or moving a case changes the list and
    // fails the comparison in the table.
    for (E value : allCases<E>()) {
        texts << rawValue(value);
        EXPECT_EQ(fromRawValue<E>(rawValue(value)), value) << rawValue(value).toStdString();
    }
    return texts;
}

template <typename E>
bool known(const QString& text)
{
    return fromRawValue<E>(text).has_value();
}

} // namespace

TEST(RawValues, EveryEnumerationHasItsExactTextsInOrder)
{
    struct Case {
        const char* name;
        // Kept as a function so that the read-back checks run when the loop calls it, not while
        // the table is being built.
        std::function<QStringList()> texts;
        QStringList expected;
    };
    // The lists are compared whole and in order. "CGF Scale" is the spelling in use; changing it
    // here alone would break the match with rawValue.
    const Case cases[] = {
        {"FeatureType", textsReadingBack<FeatureType>, {"textToImage", "remix", "inPainting", "sketch"}},
        {"CNMode", textsReadingBack<CNMode>, {"scribble", "depth", "openpose"}},
        {"GeneralModelStyleSelectionTab", textsReadingBack<GeneralModelStyleSelectionTab>, {"All", "Popular", "Favourites"}},
        {"TextToImageAdvanceSetting", textsReadingBack<TextToImageAdvanceSetting>,
         {"Add Image", "Negative Prompt", "Aspect Ratio", "Image Quality", "CGF Scale", "Steps", "Seed"}},
        {"ImageRemixAdvanceSetting", textsReadingBack<ImageRemixAdvanceSetting>,
         {"Negative Prompt", "Image Strength", "CGF Scale", "Seed"}},
        {"InpaintingAdvanceSettings", textsReadingBack<InpaintingAdvanceSettings>, {"Negative Prompt", "CGF Scale", "Seed"}},
        {"AssetSource", textsReadingBack<AssetSource>, {"Gallery", "Browse Art", "Unsplash", "Google"}},
        {"feedbackFeature", textsReadingBack<feedbackFeature>, {"TEXT_TO_IMAGE", "INPAINTING", "IMAGE_REMIX"}},
        {"feedbackType", textsReadingBack<feedbackType>, {"GOOD", "BAD"}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.texts(), c.expected) << c.name;
}

TEST(RawValues, OnlyTheExactTextGivesACase)
{
    EXPECT_EQ(fromRawValue<TextToImageAdvanceSetting>(u"CGF Scale"), TextToImageAdvanceSetting::cgfScale);
    // Swapped letters, other case, a trailing space, a missing space and the empty text must each
    // be refused: there is no trimming or case folding.
    for (const char* text : {"CFG Scale", "cgf scale", "CGF Scale ", "CGFScale", ""})
        EXPECT_FALSE(known<TextToImageAdvanceSetting>(text)) << text;
    // The accepted forms are textToImage and inPainting, so these differ from them by case or
    // underscores only.
    for (const char* text : {"TextToImage", "inpainting", "text_to_image"}) EXPECT_FALSE(known<FeatureType>(text)) << text;
    EXPECT_FALSE(known<AssetSource>("Browse art"));
    EXPECT_FALSE(known<feedbackType>("good"));
}

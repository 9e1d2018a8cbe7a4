/*
 * Checks how a text-to-image job record gets its defaults and how it turns into a plain request, a
 * guided (unclip) request and a remix record. Nothing is sent: configuration comes from reader
 * sets holding fixed values, passed to each call or, in one case, installed for a call without
 * arguments. A default-constructed reader set stands for an app that has no configuration yet. The
 * small builders at the top make the style and model catalogues that the request tests look things
 * up in.
 */
#include "features/blocks/jobs/TextToImageDetail.h"
#include "tests/data/api_clients/FakeReaders.h"

#include <gtest/gtest.h>

#include <QImage>

#include <limits>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Either text may be missing, which is different from an empty one; the tests need styles with one
// text, both or none.
Style style(qint64 id, std::optional<QString> initPrompt, std::optional<QString> initNegPrompt)
{
    Style s;
    s.id = id;
    s.init_prompt = std::move(initPrompt);
    s.init_neg_prompt = std::move(initNegPrompt);
    return s;
}

// The first number is what a job's modelIdentifier is compared with, the second is what goes to
// the service. Both are optional, so that entries lacking either can be tested.
Model model(std::optional<qint64> id, std::optional<qint64> modelId)
{
    Model m;
    m.id = id;
    m.model_id = modelId;
    return m;
}

// Sets just the two catalogue readers. For the models, std::nullopt means a catalogue that could
// not be read, as opposed to an empty list.
RemoteConfigReaders catalogues(QList<Style> styles, std::optional<QList<Model>> models)
{
    RemoteConfigReaders readers;
    readers.getTTIStyle = reader<GetTTIStylesProtocol>(std::move(styles));
    readers.getTTIModels = reader<GetTTIModelsProtocol>(std::move(models));
    return readers;
}

} // namespace

TEST(TextToImageDetailTest, NewJobsFollowRemoteDefaultsOnceThereAreAny)
{
    const TextToImageDetail unconfigured = TextToImageDetail::init(RemoteConfigReaders{});
    EXPECT_EQ(unconfigured.modelIdentifier, 1);
    EXPECT_EQ(unconfigured.high_res_results, 1);
    EXPECT_EQ(unconfigured.steps, 20);
    EXPECT_EQ(unconfigured.aspect_ratio, "1:1");
    EXPECT_EQ(unconfigured.cfg, 9.5f);

    // Both values differ from the fallbacks, 7 against 1 and off against on, so a reader that was
    // ignored would show.
    RemoteConfigReaders configured;
    configured.getDefaultTTIModel = reader<GetDefaultTTIModelProtocol>(qint64(7));
    configured.getDefaultHighResToggle = reader<GetDefaultHighResToggleProtocol>(false);
    const TextToImageDetail detail = TextToImageDetail::init(configured);
    EXPECT_EQ(detail.modelIdentifier, 7);
    EXPECT_EQ(detail.high_res_results, 0);

    // The installed readers are the ones a plain init() reads.
    InstalledReaders installed(configured);
    // Compares whole records, so every field has to agree and not just the two configured here.
    EXPECT_EQ(TextToImageDetail::init(), detail);
}

TEST(TextToImageDetailTest, PromptGainsTheStyleTextsDirectlyThenEachKeywordAfterASpace)
{
    // The style texts bring their own leading comma or space, because they are appended to the
    // prompt as they are; only keywords get a space put before them.
    const auto readers = catalogues({style(3, ", oil painting", std::nullopt), style(4, " matte", " no blur"),
                                     style(5, std::nullopt, std::nullopt)},
                                    std::nullopt);
    struct Case {
        std::optional<qint64> styleIdentifierId;
        QString prompt;
    };
    // Style 4 gives "a fox" + " matte" + " no blur" + " misty" + " dawn". A missing text, an
    // unknown style or no style adds nothing, and the keywords still follow.
    const Case cases[] = {
        {3, "a fox, oil painting misty dawn"},
        {4, "a fox matte no blur misty dawn"}, // the style's negative text goes into the prompt
        {5, "a fox misty dawn"},
        {9, "a fox misty dawn"}, // no such style
        {std::nullopt, "a fox misty dawn"},
    };
    for (const Case& c : cases) {
        TextToImageDetail detail;
        detail.prompt = QStringLiteral("a fox");
        detail.keywords = {"misty", "dawn"};
        detail.negative_prompt = QStringLiteral("text");
        detail.styleIdentifierId = c.styleIdentifierId;
        const ArtRequest plain = detail.makeArtRequest(readers);
        EXPECT_EQ(plain.prompt, c.prompt);
        EXPECT_EQ(plain.negative_prompt, "text") << "the style leaves the negative prompt alone";
        // Both kinds of request have to build the same prompt from the same job.
        EXPECT_EQ(detail.makeUnclipRequest(readers).prompt, c.prompt);
    }
}

TEST(TextToImageDetailTest, NegativeKeywordsNeedANegativePrompt)
{
    // Without a negative prompt the keywords are dropped and the field stays empty. An empty but
    // present one still takes them, each after a space, which leaves the leading space in " grain
    // noise".
    const std::pair<std::optional<QString>, std::optional<QString>> cases[] = {
        {std::nullopt, std::nullopt},
        {QString(""), QString(" grain noise")},
        {QString("dark"), QString("dark grain noise")},
    };
    for (const auto& [negative, expected] : cases) {
        TextToImageDetail detail;
        detail.prompt = QStringLiteral("a fox");
        detail.negative_prompt = negative;
        detail.negativeKeywords = {"grain", "noise"};
        EXPECT_EQ(detail.makeArtRequest(RemoteConfigReaders{}).negative_prompt, expected);
        EXPECT_EQ(detail.makeUnclipRequest(RemoteConfigReaders{}).negative_prompt, expected);
    }
}

TEST(TextToImageDetailTest, StyleIdOfThePlainRequestIsTheChosenModelsServiceId)
{
    struct Case {
        const char* name;
        std::optional<QList<Model>> models;
        std::optional<qint64> modelIdentifier;
        std::optional<qint64> styleId;
    };
    // Two entries share the id 2, so the expected 44 rather than 45 shows that the first match
    // wins.
    const QList<Model> catalogue{model(std::nullopt, 11), model(2, 44), model(2, 45), model(3, std::nullopt)};
    // The identifiers are compared as optionals, so a job without one equals the entry without an
    // id and gets its 11. If nothing matches, or the match has no service id, the request carries
    // no style id.
    const Case cases[] = {
        {"first match", catalogue, 2, 44},
        {"no match", catalogue, 8, std::nullopt},
        {"model without a service id", catalogue, 3, std::nullopt},
        {"no identifier matches a model without id", catalogue, std::nullopt, 11},
        {"unreadable catalogue", std::nullopt, 2, std::nullopt},
    };
    for (const Case& c : cases) {
        TextToImageDetail detail;
        detail.style_id = 99; // never sent
        detail.modelIdentifier = c.modelIdentifier;
        EXPECT_EQ(detail.makeArtRequest(catalogues({}, c.models)).style_id, c.styleId) << c.name;
    }
}

TEST(TextToImageDetailTest, RequestsCopyTheJobsSettings)
{
    TextToImageDetail detail;
    detail.model_version = 3;
    detail.prompt = QStringLiteral("a fox");
    // Fits the unsigned seed of the plain request but not the signed one of the guided request,
    // whose limit is 9223372036854775807.
    detail.seed = std::numeric_limits<quint64>::max();
    detail.cfg = 7.5f;
    detail.high_res_results = 0;
    detail.aspect_ratio = QStringLiteral("16:9");
    detail.steps = std::nullopt;
    // The sides differ, so height and width swapped in the request would be noticed.
    detail.unclipImage = Image(QImage(1024, 768, QImage::Format_RGB32));

    const ArtRequest plain = detail.makeArtRequest(RemoteConfigReaders{});
    EXPECT_EQ(plain.model_version, 3);
    EXPECT_EQ(plain.seed, std::numeric_limits<quint64>::max());
    EXPECT_EQ(plain.cfg, 7.5f);
    EXPECT_EQ(plain.high_res_results, 0);
    EXPECT_EQ(plain.aspect_ratio, "16:9");
    EXPECT_EQ(plain.steps, std::nullopt);

    const UnclipRequest guided = detail.makeUnclipRequest(RemoteConfigReaders{});
    // The guided request has a fixed version of 1; the job's 3 goes only into the plain request.
    EXPECT_EQ(guided.model_version, 1);
    EXPECT_EQ(guided.height, 768);
    EXPECT_EQ(guided.width, 1024);
    EXPECT_EQ(guided.seed, std::numeric_limits<qint64>::max()) << "clamped, never wrapped";
    EXPECT_EQ(guided.aspectRatio, "16:9");

    detail.unclipImage.reset();
    detail.seed.reset();
    const UnclipRequest bare = detail.makeUnclipRequest(RemoteConfigReaders{});
    // Without a picture or a seed the guided request falls back to zeros, while the plain request
    // leaves its seed empty.
    EXPECT_EQ(bare.height, 0);
    EXPECT_EQ(bare.width, 0);
    EXPECT_EQ(bare.seed, 0);
    EXPECT_EQ(detail.makeArtRequest(RemoteConfigReaders{}).seed, std::nullopt);
}

TEST(TextToImageDetailTest, RemixOfAResultTakesOnlyThePromptAndTheFixedSeed)
{
    TextToImageDetail detail;
    detail.prompt = QStringLiteral("a fox");
    // The settings from here on differ from what the remix should hold, so one carried over by
    // mistake fails a check below. The flag for a fixed seed goes across, but the seed 5 itself
    // does not.
    detail.isFixedSeedEnabled = true;
    detail.seed = 5;
    detail.negative_prompt = QStringLiteral("text");
    detail.cfg = 3;
    detail.modelIdentifier = 9;

    const ImageRemixDetail unconfigured = detail.makeImageRemixDetail(RemoteConfigReaders{});
    EXPECT_EQ(unconfigured.prompt, "a fox");
    EXPECT_TRUE(unconfigured.isFixedSeed);
    EXPECT_EQ(unconfigured.modelIdentifier, 1);
    EXPECT_EQ(unconfigured.control, "scribble");
    EXPECT_EQ(unconfigured.seed, std::nullopt);
    EXPECT_EQ(unconfigured.negative_prompt, std::nullopt);
    EXPECT_EQ(unconfigured.cfg, 9.5f);
    EXPECT_EQ(unconfigured.strength, 70);

    // The remix has default readers of its own for model and mode; the job's model 9 is ignored
    // with or without them.
    RemoteConfigReaders configured;
    configured.getDefaultIRModel = reader<GetDefaultIRModelProtocol>(qint64(4));
    configured.getDefaultImageRemixMode = reader<GetDefaultImageRemixModeProtocol>(QString("depth"));
    const ImageRemixDetail remix = detail.makeImageRemixDetail(configured);
    EXPECT_EQ(remix.modelIdentifier, 4);
    EXPECT_EQ(remix.control, "depth");
}

TEST(TextToImageDetailTest, ReferencePicturesCompareAsObjects)
{
    const QImage bitmap(4, 4, QImage::Format_RGB32);
    TextToImageDetail a;
    a.unclipImage = Image(bitmap);
    // Copying the record keeps the same picture, so the two stay equal; wrapping the bitmap a
    // second time makes a new picture and an unequal record.
    TextToImageDetail copy = a;
    EXPECT_EQ(copy, a);
    TextToImageDetail b;
    b.unclipImage = Image(bitmap); // same pixels, another picture
    EXPECT_NE(b, a);
}

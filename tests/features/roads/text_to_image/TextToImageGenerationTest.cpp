#include "data/api/GenerateImageFromPrompt.h"
#include "data/api/GenerateImageUsingUnclip.h"
#include "features/blocks/jobs/TextToImageDetail.h"
#include "tests/data/api_clients/FakeReaders.h"
#include "tests/data/api_clients/GenerationFixture.h"

using namespace ornivel;
using namespace ornivel::test;

namespace {

// The chain with a style and a model catalogue installed, as the app has them after a fetch.
class TextToImageGenerationTest : public GenerationServiceTest {
protected:
    // catalogues() is static, so it can be called here before the members exist.
    TextToImageGenerationTest() : installed(catalogues()) {}

    static RemoteConfigReaders catalogues()
    {
        // The job picks this style by its id 12; both texts end up in the prompt that is sent, the
        // negative one included.
        Style watercolour;
        watercolour.id = 12;
        watercolour.init_prompt = QStringLiteral(", watercolour");
        watercolour.init_neg_prompt = QStringLiteral(", soft edges");
        Model model;
        // The job names model 2 and the service is sent 44, which is why "style_id" is expected to
        // be 44.
        model.id = 2;
        model.model_id = 44;
        RemoteConfigReaders readers;
        readers.getTTIStyle = reader<GetTTIStylesProtocol>(QList<Style>{watercolour});
        readers.getTTIModels = reader<GetTTIModelsProtocol>(std::optional<QList<Model>>(QList<Model>{model}));
        return readers;
    }

    // Sets neither the model version nor the high-resolution value, so the "1" expected for each
    // comes from the record's own defaults.
    static TextToImageDetail job()
    {
        TextToImageDetail detail;
        detail.prompt = QStringLiteral("a quiet harbour");
        detail.styleIdentifierId = 12;
        detail.modelIdentifier = 2;
        detail.keywords = {"dusk", "fog"};
        detail.negative_prompt = QStringLiteral("people");
        detail.negativeKeywords = {"boats"};
        detail.seed = 18446744073709551615ULL;
        detail.cfg = 7.5f;
        detail.aspect_ratio = QStringLiteral("16:9");
        detail.steps = 30;
        return detail;
    }

    InstalledReaders installed;
};

} // namespace

TEST_F(TextToImageGenerationTest, PlainGenerationSendsEveryFieldAsTextAndTheModelAsStyleId)
{
    TextToImageDetail withoutSteps = job();
    withoutSteps.steps = std::nullopt;
    withoutSteps.modelIdentifier = 5; // no such model: no "style_id", an empty header
    struct Case {
        const char* name;
        TextToImageDetail detail;
        QMap<QString, QString> fields;
        QString styleIdHeader;
    };
    // The prompt is "a quiet harbour" + ", watercolour" + ", soft edges" + " dusk" + " fog". The
    // seed has to arrive with all its digits, beyond what a signed 64-bit number holds.
    const QMap<QString, QString> all{
        {"model_version", "1"},
        {"prompt", "a quiet harbour, watercolour, soft edges dusk fog"},
        {"style_id", "44"},
        {"seed", "18446744073709551615"},
        {"negative_prompt", "people boats"},
        {"cfg", "7.5"},
        {"high_res_results", "1"},
        {"aspect_ratio", "16:9"},
        {"steps", "30"},
    };
    // A setting without a value is left out of the form altogether and not sent as empty text.
    QMap<QString, QString> lean = all;
    lean.remove("steps");
    lean.remove("style_id");
    const Case cases[] = {
        {"every setting", job(), all, "44"},
        {"no steps, no model", withoutSteps, lean, ""},
    };
    GenerateImageFromPrompt useCase(repository);
    for (const Case& c : cases) {
        // Without this, onlyRecord() would also meet the request of the case before.
        server.clearRecords();
        Captured<ImageResult> captured;
        useCase.execute(c.detail, captured.completion());
        ASSERT_TRUE(captured.wait()) << c.name;
        ASSERT_TRUE(captured.result->isSuccess()) << c.name;
        // A width of 768 at 16:9 gives a height of 768 * 9 / 16 = 432.
        EXPECT_EQ(captured.result->value().size(), QSizeF(768, 432)) << c.name << ": the stand-in draws 16:9";

        const auto record = onlyRecord();
        EXPECT_EQ(record.path, "/v1/ornivel/ios/generations") << c.name;
        // Compares the whole map, so an unexpected extra field fails as surely as a missing one.
        EXPECT_EQ(textParts(record), c.fields) << c.name;
        EXPECT_TRUE(fileNames(record).isEmpty()) << c.name;
        // Presence is checked separately, because the second case expects an empty value, which
        // alone would not show that the header was sent.
        EXPECT_TRUE(record.hasHeader("style-id")) << c.name;
        EXPECT_EQ(record.header("style-id"), c.styleIdHeader) << c.name;
    }
}

TEST_F(TextToImageGenerationTest, GuidedGenerationSendsItsOwnKeysAndAFittedReferencePicture)
{
    struct Case {
        QSize reference;
        QSize sent;
    };
    // The longer side is brought down to 768 with the proportions kept: 1000 x 500 is scaled by
    // 0.768 to 768 x 384.
    const Case cases[] = {
        {{1000, 500}, {768, 384}},
        {{600, 768}, {600, 768}}, // a side of exactly the limit is not fitted
    };
    GenerateImageUsingUnclip useCase(repository);
    for (const Case& c : cases) {
        server.clearRecords();
        TextToImageDetail detail = job();
        detail.unclipImage = picture(c.reference.width(), c.reference.height());
        Captured<ImageResult> captured;
        useCase.execute(detail, *detail.unclipImage, captured.completion());
        ASSERT_TRUE(captured.wait());
        ASSERT_TRUE(captured.result->isSuccess());

        const auto record = onlyRecord();
        EXPECT_EQ(record.path, "/v1/ornivel/ios/generations/guided");
        // Guided requests carry a fixed "1" here, although the job's model would give 44.
        EXPECT_EQ(record.header("style-id"), "1");
        // Height and width are those of the picture as chosen, 500 and 1000 in the first case, not
        // of the fitted one in the file part. The negative text goes under "neg_prompt", the seed
        // is clamped to the signed limit, and the job's cfg and steps are not sent.
        EXPECT_EQ(textParts(record), (QMap<QString, QString>{
                                         {"model_version", "1"},
                                         {"prompt", "a quiet harbour, watercolour, soft edges dusk fog"},
                                         {"neg_prompt", "people boats"},
                                         {"height", QString::number(c.reference.height())},
                                         {"width", QString::number(c.reference.width())},
                                         {"seed", "9223372036854775807"},
                                         {"aspect_ratio", "16:9"},
                                     }));
        // Has to stop the test on failure, since the part looked up next is used through a
        // pointer.
        ASSERT_EQ(fileNames(record), QStringList{"image"});
        const auto* image = record.part("image");
        EXPECT_EQ(image->contentType, "image/jpeg");
        EXPECT_TRUE(isUuidJpegName(image->fileName)) << image->fileName.toStdString();
        // Decodes the uploaded bytes, so the size checked is that of the picture really sent.
        EXPECT_EQ(QImage::fromData(image->body, "JPEG").size(), c.sent);
    }
}

TEST_F(TextToImageGenerationTest, RefusalsFollowEachOperationsCheckOrder)
{
    TextToImageDetail empty = job();
    empty.prompt.clear();
    const Image reference = picture(64, 64);
    struct Case {
        const char* name;
        std::function<void(ImageCompletion)> call;
        OrnivelError error;
    };
    // Everything runs offline, so the error tells which check came first: a ResponseError means
    // the prompt or the picture was refused before the network was looked at. A job with nothing
    // else wrong gets as far as InternetNotAvailable.
    const Case cases[] = {
        {"plain: the prompt comes first", [&](auto done) { repository->generateImageFromPrompt(empty, done); },
         OrnivelError::ResponseError()},
        {"plain offline", [&](auto done) { repository->generateImageFromPrompt(job(), done); },
         OrnivelError::InternetNotAvailable()},
        {"guided: the prompt comes first",
         [&](auto done) { repository->generateImageUsingUnclip(empty, reference, done); },
         OrnivelError::ResponseError()},
        {"guided: the picture comes before the network",
         [&](auto done) { repository->generateImageUsingUnclip(job(), Image(), done); },
         OrnivelError::ResponseError()},
        {"guided offline", [&](auto done) { repository->generateImageUsingUnclip(job(), reference, done); },
         OrnivelError::InternetNotAvailable()},
    };
    Reachability::setTestOverride(false);
    for (const Case& c : cases) {
        Captured<ImageResult> captured;
        c.call(captured.completion());
        expectRefused(captured, c.error, c.name);
    }
}

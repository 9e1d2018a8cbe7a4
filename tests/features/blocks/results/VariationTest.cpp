/*
 * Sends variation requests to the fixture's server and checks what goes over the wire and what is
 * refused beforehand. The first test runs the use case over the fixture's repository and reads the
 * recorded form back, once with untouched defaults and once with chosen values. The second calls
 * the repository directly with the connection forced on or off, to pin down which refusal wins
 * when several apply.
 */
#include "data/api/GenerateVariation.h"
#include "features/blocks/results/VariationDetail.h"
#include "tests/data/api_clients/GenerationFixture.h"

using namespace ornivel;
using namespace ornivel::test;

namespace {
class VariationTest : public GenerationServiceTest {};
} // namespace

TEST_F(VariationTest, SendsEveryParameterAndTheFullSizePicture)
{
    VariationDetail onlyPicture;
    onlyPicture.image = picture(2500, 100); // no size limit for variations
    VariationDetail chosen;
    chosen.image = picture(64, 32);
    chosen.styleId = 44;
    chosen.prompt = QStringLiteral("the same, at night");
    chosen.steps = 35;
    chosen.negativePrompt = QStringLiteral("sun");
    chosen.cfg = 7.0f;
    chosen.strength = 0.35f;
    chosen.modelIdentifier = 2; // not sent
    struct Case {
        const char* name;
        VariationDetail detail;
        QMap<QString, QString> fields;
        QSize sent;
    };
    const Case cases[] = {
        {"defaults",
         onlyPicture,
         {{"style_id", "27"}, {"prompt", ""}, {"steps", "20"}, {"negative_prompt", ""}, {"cfg", "9.5"},
          {"strength", "0.7"}, {"prompt_processed", "0"}},
         {2500, 100}},
        {"chosen settings",
         chosen,
         {{"style_id", "44"}, {"prompt", "the same, at night"}, {"steps", "35"}, {"negative_prompt", "sun"},
          {"cfg", "7"}, {"strength", "0.35"}, {"prompt_processed", "0"}},
         {64, 32}},
    };
    GenerateVariation useCase(repository);
    for (const Case& c : cases) {
        // Cleared per case, because onlyRecord() below is meant to find just this case's request.
        server.clearRecords();
        Captured<ImageResult> captured;
        useCase.execute(c.detail, captured.completion());
        ASSERT_TRUE(captured.wait()) << c.name;
        ASSERT_TRUE(captured.result->isSuccess()) << c.name;

        const auto record = onlyRecord();
        EXPECT_EQ(record.path, "/v1/ornivel/ios/generations/variations") << c.name;
        EXPECT_FALSE(record.hasHeader("style-id")) << c.name;
        EXPECT_EQ(textParts(record), c.fields) << c.name;
        ASSERT_EQ(fileNames(record), QStringList{"image"}) << c.name;
        // The picture part is decoded as JPEG and compared by size alone. A 2500 x 100 picture
        // must come back as 2500 x 100, which shows that it was not scaled down.
        EXPECT_EQ(QImage::fromData(record.part("image")->body, "JPEG").size(), c.sent) << c.name;
    }
}

TEST_F(VariationTest, RefusesAnEmptyPromptFirstThenOfflineThenNoPicture)
{
    VariationDetail emptyPrompt;
    // Assigning the null string is what makes this case: the first test leaves the prompt
    // untouched, and that goes out as an empty field.
    emptyPrompt.prompt = QString();
    emptyPrompt.image = picture(8, 8);
    VariationDetail noPicture;
    struct Case {
        const char* name;
        bool online;
        VariationDetail detail;
        OrnivelError error;
    };
    // The first two cases have two grounds for refusal, so the error tells which check comes
    // first. The empty prompt beats being offline, and being offline beats the missing picture.
    const Case cases[] = {
        {"empty prompt while offline", false, emptyPrompt, OrnivelError::ResponseError()},
        {"offline without a picture", false, noPicture, OrnivelError::InternetNotAvailable()},
        {"no picture", true, noPicture, OrnivelError::ResponseError()},
    };
    for (const Case& c : cases) {
        Reachability::setTestOverride(c.online);
        Captured<ImageResult> captured;
        repository->generateVariation(c.detail, captured.completion());
        expectRefused(captured, c.error, c.name);
    }
}

/*
 * Tests how an image remix job turns into a service request and how the view model holds that job.
 * The helper job() builds a filled-in detail, and remixCatalogues() supplies the one style and one
 * model that its ids 6 and 3 point to. The tests pass these to makeRemixRequest directly, to the
 * repository through the readers the fixture installs, or to IRSingleViewModel. Sent requests are
 * read back from the server's records, refusals from the captured result. A changed id or text in
 * either helper has to be matched in the expectations.
 */
#include "data/api/GenerateImageUsingRemix.h"
#include "features/blocks/jobs/ImageRemixDetail.h"
#include "features/roads/remix/IRSingleViewModel.h"
#include "app/di/Resolver.h"
#include "ui/home/HomeViewModel.h"
#include "tests/data/api_clients/FakeReaders.h"
#include "tests/data/api_clients/GenerationFixture.h"

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Both catalogues hold a single entry, so a job id either matches it or finds nothing. The model's
// own id 3 differs from its model_id 27, which lets a test tell which of the two was sent.
RemoteConfigReaders remixCatalogues()
{
    Style ink;
    ink.id = 6;
    ink.init_prompt = QStringLiteral(", ink");
    ink.init_neg_prompt = QStringLiteral(", no colour");
    Model sketchModel;
    sketchModel.id = 3;
    sketchModel.model_id = 27;
    RemoteConfigReaders readers;
    readers.getIRStyle = reader<GetIRStylesProtocol>(std::optional<QList<Style>>(QList<Style>{ink}));
    readers.getIRModels = reader<GetIRModelsProtocol>(std::optional<QList<Model>>(QList<Model>{sketchModel}));
    return readers;
}

// Passing an empty Image gives a job without a picture. The original picture is always 10 by 10,
// so tests using another size for the image can notice if the two are swapped.
ImageRemixDetail job(Image image)
{
    ImageRemixDetail detail;
    detail.prompt = QStringLiteral("a castle");
    detail.image = std::move(image);
    detail.originalImage = GenerationServiceTest::picture(10, 10);
    detail.styleIdentifierId = 6;
    detail.modelIdentifier = 3;
    detail.style_id = 99; // kept with the job, never sent
    detail.control = QStringLiteral("depth");
    detail.seed = 77;
    detail.negative_prompt = QStringLiteral("fog");
    detail.cfg = 6.5f;
    return detail;
}

class ImageRemixTest : public GenerationServiceTest {
protected:
    // Built with the fixture, before the test body runs, because the repository calls below take
    // no readers as an argument and still have to find the style and the model.
    InstalledReaders installed{remixCatalogues()};
};

} // namespace

TEST(ImageRemixDetailTest, NewJobTakesTheRemoteControlMode)
{
    // With no readers set, init falls back to its built-in values and leaves the model unset; a
    // reader for the default mode then replaces the control.
    const ImageRemixDetail unconfigured = ImageRemixDetail::init(RemoteConfigReaders{});
    EXPECT_EQ(unconfigured.control, "scribble");
    EXPECT_EQ(unconfigured.strength, 70);
    EXPECT_EQ(unconfigured.cfg, 9.5f);
    EXPECT_EQ(unconfigured.modelIdentifier, std::nullopt);

    RemoteConfigReaders configured;
    configured.getDefaultImageRemixMode = reader<GetDefaultImageRemixModeProtocol>(QString("openpose"));
    EXPECT_EQ(ImageRemixDetail::init(configured).control, "openpose");
}

TEST(ImageRemixDetailTest, RequestLooksUpTheRemixCataloguesOnly)
{
    ImageRemixDetail detail = job(Image());
    const IRSingleRequest request = detail.makeRemixRequest(remixCatalogues());
    // Both style texts are appended to the prompt in order: "a castle" + ", ink" + ", no colour".
    // The style's negative text goes there too and not into the job's negative_prompt.
    EXPECT_EQ(request.prompt, "a castle, ink, no colour");
    // Model id 3 is looked up and its model_id 27 is sent; the 99 stored in the job would show
    // here if it leaked through.
    EXPECT_EQ(request.style_id, 27);

    // The text-to-image catalogues play no part.
    RemoteConfigReaders otherFeature;
    otherFeature.getTTIStyle = remixCatalogues().getTTIStyle;
    // Without a remix style or model to match, the prompt stays as typed and style_id stays unset;
    // the lookup does not fail the request.
    const IRSingleRequest bare = detail.makeRemixRequest(otherFeature);
    EXPECT_EQ(bare.prompt, "a castle");
    EXPECT_EQ(bare.style_id, std::nullopt);
}

TEST_F(ImageRemixTest, RemixSendsItsFieldsAndAPictureFittedOnlyWhenLarger)
{
    struct Case {
        QSize picture;
        QSize sent;
    };
    // A width of exactly 2048 passes unchanged. At 4096 the scale is 2048 / 4096 = 0.5, so the
    // height of 1000 becomes 500 and the proportions hold.
    const Case cases[] = {
        {{2048, 1000}, {2048, 1000}},
        {{4096, 1000}, {2048, 500}},
    };
    GenerateImageUsingRemix useCase(repository);
    for (const Case& c : cases) {
        // Without this the second round would find two requests, and onlyRecord() expects one.
        server.clearRecords();
        Captured<ImageResult> captured;
        useCase.execute(job(picture(c.picture.width(), c.picture.height())), captured.completion());
        ASSERT_TRUE(captured.wait());
        ASSERT_TRUE(captured.result->isSuccess());

        const auto record = onlyRecord();
        EXPECT_EQ(record.path, "/v1/ornivel/ios/edits/remix");
        EXPECT_EQ(record.header("style-id"), "27");
        // The whole map is compared, so an added or missing text field fails as well as a wrong
        // value.
        EXPECT_EQ(textParts(record), (QMap<QString, QString>{
                                         {"model_version", "1"},
                                         {"prompt", "a castle, ink, no colour"},
                                         {"strength", "70"},
                                         {"style_id", "27"},
                                         {"control", "depth"},
                                         {"seed", "77"},
                                         {"negative_prompt", "fog"},
                                         {"cfg", "6.5"},
                                     }));
        ASSERT_EQ(fileNames(record), QStringList{"image"});
        EXPECT_EQ(QImage::fromData(record.part("image")->body, "JPEG").size(), c.sent);
    }
}

TEST_F(ImageRemixTest, RemixWithoutAModelSendsAnEmptyStyleIdHeader)
{
    ImageRemixDetail detail = job(picture(40, 40));
    // No catalogue model has id 8, so the lookup finds nothing: the header is still sent, with an
    // empty value, while the form field is left out.
    detail.modelIdentifier = 8;
    Captured<ImageResult> captured;
    repository->generateImageUsingRemix(detail, captured.completion());
    ASSERT_TRUE(captured.wait());
    const auto record = onlyRecord();
    EXPECT_TRUE(record.hasHeader("style-id"));
    EXPECT_EQ(record.header("style-id"), "");
    EXPECT_FALSE(textParts(record).contains("style_id"));
}

TEST_F(ImageRemixTest, RefusalsCheckTheNetworkBeforeThePromptAndThePicture)
{
    ImageRemixDetail empty = job(picture(8, 8));
    empty.prompt.clear();
    struct Case {
        const char* name;
        bool online;
        ImageRemixDetail detail;
        OrnivelError error;
    };
    // The first row breaks two rules at once, and its network error shows which check comes first.
    // The two online rows share one error, so they do not tell the prompt check from the picture
    // check.
    const Case cases[] = {
        {"offline with an empty prompt", false, empty, OrnivelError::InternetNotAvailable()},
        {"empty prompt", true, empty, OrnivelError::ResponseError()},
        {"no picture", true, job(Image()), OrnivelError::ResponseError()},
    };
    for (const Case& c : cases) {
        // Set in each round, so the offline first row does not carry over into the online ones.
        Reachability::setTestOverride(c.online);
        Captured<ImageResult> captured;
        repository->generateImageUsingRemix(c.detail, captured.completion());
        expectRefused(captured, c.error, c.name);
    }
}

TEST(IRSingleViewModelTest, LoadingADetailKeepsTheJobsOwnFieldsAndFillsTheDefaults)
{
    const auto container = Resolver::makeContainer();
    HomeViewModel home{RemoteConfigAllCases(*container)};
    home.defaultRemixStyle = 4;
    IRSingleViewModel unconfigured(home, RemoteConfigReaders{});
    EXPECT_EQ(unconfigured.control(), "scribble");
    // The view model reports model 1 here, although a job made by init without readers has none;
    // the style 4 comes from the home view model set up above.
    EXPECT_EQ(unconfigured.modelIdentifier(), 1);
    EXPECT_EQ(unconfigured.styleIdentifierId(), 4);
    EXPECT_EQ(unconfigured.cfg(), 9.5f);
    EXPECT_EQ(unconfigured.strength(), 70);

    IRSingleViewModel vm(home, remixCatalogues());
    ImageRemixDetail loaded = job(GenerationServiceTest::picture(20, 20));
    // These two values, and the 99 in style_id, differ from what the view model should end up
    // with, so a plain copy of the loaded job would fail the three checks after loadDetail.
    loaded.isFixedSeed = true;
    loaded.model_version = 5;
    vm.loadDetail(loaded);
    EXPECT_FALSE(vm.isFixedSeed()) << "the fixed-seed flag stays the job's own";
    EXPECT_EQ(vm.IRDetailObject.model_version, 1);
    EXPECT_EQ(vm.IRDetailObject.style_id, std::nullopt);
    EXPECT_EQ(vm.prompt(), "a castle");
    EXPECT_EQ(vm.image(), loaded.image);
    EXPECT_EQ(vm.originalImage(), loaded.originalImage);
    EXPECT_EQ(vm.control(), "depth");
    EXPECT_EQ(vm.seed(), 77u);
    EXPECT_EQ(vm.negativePrompt(), "fog");
    EXPECT_EQ(vm.modelIdentifier(), 3);

    // Every mirror writes the job itself.
    vm.setStrength(42);
    vm.setPrompt(QStringLiteral("a tower"));
    EXPECT_EQ(vm.IRDetailObject.strength, 42);
    EXPECT_EQ(vm.IRDetailObject.prompt, "a tower");
}

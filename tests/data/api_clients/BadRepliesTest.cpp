// Every call that brings back a picture or a prompt, against a service whose replies are bad:
// none of them is a result, and none shows the user what the reply held.
#include "data/api/ImageEnhancementApiImpl.h"
#include "tests/data/api_clients/GenerationFixture.h"
#include "tests/support/BadReplyServer.h"

using namespace ornivel;
using namespace ornivel::test;
using namespace std::chrono_literals;

// Pairs five kinds of bad reply with seven calls, six for pictures and one for a prompt, and
// expects the same plain error from each pair.
TEST(GenerationBadReplies, NoBadReplyIsAPictureOrAPromptOrAMessage)
{
    // Fixes the reachability answer, so the machine's own network has no say in the result. The
    // override is static and outlives the test, hence the reset to nullopt at the end.
    Reachability::setTestOverride(true);
    BadReplyServer server;
    server.setTrickleIntervalMs(50);
    ASSERT_TRUE(server.start());
    auto session = std::make_shared<HttpSession>();
    // The trickling server pauses 50 ms between pieces, so about six fit into this 300 ms
    // deadline. The wait of 10 seconds below is far longer, so the call should end by its own
    // deadline first.
    session->setDefaultDeadline(HttpTaskKind::Upload, 300ms);
    auto manager = std::make_shared<NetworkManagerImpl>(
        session, NetworkManagerConfig{server.baseUrl() + QStringLiteral("/v1"), server.baseUrl(), QStringLiteral("t0ken")});
    ArtGenerationApiImpl generation(manager);
    ImageEnhancementApiImpl enhancement(manager);
    const QByteArray jpeg = GenerationServiceTest::picture(16, 16).jpegData(0.9);
    ArtRequest request;
    request.prompt = QStringLiteral("a lighthouse");

    using Call = std::function<void(ImageCompletion)>;
    const std::pair<const char*, Call> pictureCalls[] = {
        {"generation", [&](auto done) { generation.generateImageFromPrompt(request, done); }},
        {"remix", [&](auto done) { generation.generateImageUsingRemix(IRSingleRequest{}, jpeg, done); }},
        {"inpaint", [&](auto done) { generation.generateImageUsingInpaint(IPSingleRequest{}, jpeg, jpeg, done); }},
        {"swap", [&](auto done) { generation.generateFaceSwapArt(jpeg, jpeg, done); }},
        {"upscale", [&](auto done) { enhancement.enhanceImage(jpeg, done); }},
        {"face fix", [&](auto done) { enhancement.facefixImage(jpeg, done); }},
    };
    for (const auto kind : {BadReplyServer::Kind::truncatedJpeg, BadReplyServer::Kind::trickle, BadReplyServer::Kind::html500,
                            BadReplyServer::Kind::binary2xx, BadReplyServer::Kind::emptyZip}) {
        server.setKind(kind);
        const std::string kindName = BadReplyServer::kindName(kind).toStdString();
        for (const auto& [name, call] : pictureCalls) {
            Captured<ImageResult> captured;
            call(captured.completion());
            ASSERT_TRUE(captured.wait(10'000)) << kindName << ", " << name;
            ASSERT_TRUE(captured.result->isFailure()) << kindName << ", " << name;
            // The exact error matters: a custom one could carry the reply's text, such as the HTML
            // page, to the user.
            EXPECT_EQ(captured.result->error(), OrnivelError::ResponseError()) << kindName << ", " << name;
        }
        // The prompt call has another result type, so it cannot join the table and is repeated
        // here for each kind.
        Captured<PromptResult> prompted;
        generation.generatePromptUsingImage(jpeg, prompted.completion());
        ASSERT_TRUE(prompted.wait(10'000)) << kindName;
        // The streamed message is evaluated only if the assertion fails, so value() is read just
        // when there is a prompt to show, cut to 80 characters.
        ASSERT_TRUE(prompted.result->isFailure()) << kindName << ": " << prompted.result->value().left(80).toStdString();
        EXPECT_EQ(prompted.result->error(), OrnivelError::ResponseError()) << kindName;
    }
    Reachability::setTestOverride(std::nullopt);
}

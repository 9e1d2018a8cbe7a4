/*
 * Checks how the reply to a picture-to-prompt request turns into a prompt or an error, what
 * picture is sent, and which error comes first when nothing can be sent. The reply cases run
 * through the use case against queued replies, while the other tests call the repository directly.
 * The server, the repository and the helpers come from the shared generation fixture.
 */
#include "data/api/GeneratePromptUsingImage.h"
#include "tests/data/api_clients/GenerationFixture.h"
#include "tests/support/BadReplyServer.h"

using namespace ornivel;
using namespace ornivel::test;
using standin::Reply;

TEST_F(GenerationServiceTest, PromptIsTakenOnlyFromTextOf2xxReplies)
{
    const QByteArray errorJson = R"({"code":1300})";
    // In UTF-8 the byte E9 opens a three-byte sequence and the space after it cannot continue one,
    // so this body is not valid UTF-8 although it is good Latin-1.
    Reply latin1;
    latin1.body = "caf\xe9 at dusk";
    Reply binary;
    binary.body = BadReplyServer::binaryBody();
    Reply htmlAt500;
    htmlAt500.status = 500;
    htmlAt500.body = BadReplyServer::htmlPage();
    htmlAt500.contentType = "text/html";
    const QString longest(int(ArtGenerationApiImpl::maximumPromptLength), QChar(u'a'));
    // Characters outside the first plane take two UTF-16 units each.
    const QString fox = QString::fromUtf8("\xF0\x9F\xA6\x8A");
    // This string has twice maximumPromptLength UTF-16 units, yet it is expected to pass, and one
    // more emoji is expected to fail. The limit therefore counts characters, not the units that
    // QString::size() gives.
    const QString longestInEmoji = fox.repeated(int(ArtGenerationApiImpl::maximumPromptLength));
    struct Case {
        const char* name;
        QList<Reply> replies;
        PromptResult expected;
    };
    // The status alone does not decide: error JSON at 200 is a failure too, with the body as its
    // message, as is short plain text at 502. A body that cannot serve as text, or is a web page,
    // gives ResponseError whatever its status, and an empty one gives noData. The dropped case
    // queues two drops so that a second attempt would be dropped as well.
    const Case cases[] = {
        {"plain text", {Reply::text("a cat on a red sofa")}, PromptResult::success("a cat on a red sofa")},
        {"error json at 200", {Reply::json(errorJson)}, PromptResult::failure(OrnivelError::custom(errorJson))},
        {"text at 502", {Reply::text("Bad Gateway", 502)}, PromptResult::failure(OrnivelError::custom("Bad Gateway"))},
        {"two lines", {Reply::text("a cat\non a red sofa\n")}, PromptResult::success("a cat\non a red sofa\n")},
        {"as long as a prompt may be", {Reply::text(longest)}, PromptResult::success(longest)},
        {"longer", {Reply::text(longest + u'a')}, PromptResult::failure(OrnivelError::ResponseError())},
        {"as long in emoji", {Reply::text(longestInEmoji)}, PromptResult::success(longestInEmoji)},
        {"longer in emoji", {Reply::text(longestInEmoji + fox)}, PromptResult::failure(OrnivelError::ResponseError())},
        {"a megabyte of text", {Reply::text(QString(1'100'000, QChar(u'x')))}, PromptResult::failure(OrnivelError::ResponseError())},
        {"a control character", {Reply::text(QString::fromUtf8("a cat\xc2\x85 on a sofa"))},
         PromptResult::failure(OrnivelError::ResponseError())},
        {"only blanks", {Reply::text("  \n ")}, PromptResult::failure(OrnivelError::ResponseError())},
        {"bytes that are not UTF-8", {latin1}, PromptResult::failure(OrnivelError::ResponseError())},
        {"bytes that are not text", {binary}, PromptResult::failure(OrnivelError::ResponseError())},
        {"a web page at 500", {htmlAt500}, PromptResult::failure(OrnivelError::ResponseError())},
        {"a web page after a comment", {Reply::text("<!-- upstream -->\n<html><body>Bad Gateway</body></html>")},
         PromptResult::failure(OrnivelError::ResponseError())},
        {"empty body", {Reply{}}, PromptResult::failure(OrnivelError::noData())},
        {"dropped connection", {Reply::dropped(), Reply::dropped()},
         PromptResult::failure(OrnivelError::ResponseError())},
    };
    GeneratePromptUsingImage useCase(repository);
    for (const Case& c : cases) {
        // Replies a case did not use up, such as a second drop, would otherwise answer the next
        // case.
        server.clearReplies();
        for (const Reply& reply : c.replies) server.enqueue("/v1/ornivel/ios/generations/image", reply);
        Captured<PromptResult> captured;
        useCase.execute(picture(40, 30), captured.completion());
        // This must stay fatal: the result is dereferenced below and is empty when the wait fails.
        ASSERT_TRUE(captured.wait()) << c.name;
        EXPECT_EQ(captured.calls, 1) << c.name;
        EXPECT_EQ(*captured.result, c.expected) << c.name;
    }
}

TEST_F(GenerationServiceTest, PromptGeneratorSendsThePictureAtFullSize)
{
    Captured<PromptResult> captured;
    // One side is very long, so any scaling down before the upload would show in the size decoded
    // below.
    repository->generatePromptUsingImage(picture(3000, 200), captured.completion());
    ASSERT_TRUE(captured.wait());
    ASSERT_TRUE(captured.result->isSuccess());
    EXPECT_FALSE(captured.result->value().isEmpty());
    const auto* part = onlyRecord().part("image");
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(QImage::fromData(part->body, "JPEG").size(), QSize(3000, 200));
}

TEST_F(GenerationServiceTest, PromptGeneratorRefusesOfflineFirstThenAPictureItCannotEncode)
{
    // An empty picture while offline breaks both conditions at once, so the error shows which is
    // checked first. The same picture online then gets the encoding error.
    Captured<PromptResult> offline;
    Reachability::setTestOverride(false);
    repository->generatePromptUsingImage(Image(), offline.completion());
    expectRefused(offline, OrnivelError::InternetNotAvailable(), "offline");

    Captured<PromptResult> noPicture;
    Reachability::setTestOverride(true);
    repository->generatePromptUsingImage(Image(), noPicture.completion());
    expectRefused(noPicture, OrnivelError::ResponseError(), "no picture");
}

// Result feedback through the use case the feedback screen calls, against the stand-in: the form
// it receives for good and bad ratings with and without text, and what counts as delivered.
#include "data/api/FeedbackRepositoryApiImpl.h"
#include "data/api/FeedbackRepositoryImpl.h"
#include "data/api/SubmitArtFeedback.h"
#include "tests/data/api_clients/GenerationFixture.h"

using namespace ornivel;
using namespace ornivel::test;

namespace {

class FeedbackSubmissionTest : public GenerationServiceTest {
protected:
    // Joins the real use case, repository and API layer over the fixture's manager, so a test
    // covers the whole way from the filled request to the form that arrives.
    std::shared_ptr<SubmitArtFeedbackProtocol> submit()
    {
        return std::make_shared<SubmitArtFeedback>(
            std::make_shared<FeedbackRepositoryImpl>(std::make_shared<FeedbackRepositoryApiImpl>(manager)));
    }

    // Has three outcomes: true for no error, false for an error, and nullopt when the completion
    // did not come in time or came more than once. A test expecting false therefore fails on a
    // lost reply as well.
    std::optional<bool> send(const FeedbackRequest& request, const Image& image)
    {
        Captured<std::optional<OrnivelError>> captured;
        submit()->execute(request, image, captured.completion());
        if (!captured.wait() || captured.calls != 1) return std::nullopt;
        // The result is an optional inside an optional. The outer one is set by the completion
        // having run, and the inner one holds the error, if any.
        return !captured.result->has_value();
    }
};

} // namespace

TEST_F(FeedbackSubmissionTest, GoodAndBadRatingsWithAndWithoutTextReachTheServiceAsTheyWereFilled)
{
    struct Case {
        const char* rating;
        std::optional<QString> text;
    };
    // The last text has a semicolon, quotes and an ampersand, which must arrive unchanged in the
    // form.
    for (const Case& c : {Case{"GOOD", std::nullopt}, Case{"GOOD", "Lovely light"}, Case{"BAD", std::nullopt},
                          Case{"BAD", "Hands have six fingers; the sky is \"wrong\" & too dark"}}) {
        SCOPED_TRACE(testing::Message() << c.rating << " " << c.text.value_or("-").toStdString());
        server.clearRecords();
        FeedbackRequest request;
        request.type = QStringLiteral("TEXT_TO_IMAGE");
        request.modelVersion = 3;
        request.prompt = QStringLiteral("a lighthouse at dusk");
        request.feedbackType = QString::fromLatin1(c.rating);
        request.feedbackText = c.text;
        // The largest unsigned 64-bit value. It fits neither a signed 64-bit integer nor a double
        // exactly, so a conversion through either would change the digits compared below.
        request.seed = 18446744073709551615ULL;
        request.cfgScale = 9;
        request.stepScale = 30;
        request.styleId = 27;
        request.height = 40;
        request.width = 60;
        EXPECT_EQ(send(request, picture(60, 40)), true);

        const auto record = onlyRecord();
        EXPECT_EQ(record.path, "/feedback-service/feedback");
        QMap<QString, QString> expected{{"type", "TEXT_TO_IMAGE"}, {"modelVersion", "3"}, {"prompt", "a lighthouse at dusk"},
                                        {"feedbackType", c.rating}, {"seed", "18446744073709551615"}, {"cfgScale", "9"},
                                        {"stepScale", "30"}, {"styleId", "27"}, {"height", "40"}, {"width", "60"}};
        if (c.text) expected.insert("feedbackText", *c.text);
        // The whole map is compared, so an extra part fails the test just as a missing one does.
        // Without a text there must be no feedbackText part at all.
        EXPECT_EQ(textParts(record), expected);
        ASSERT_EQ(fileNames(record), QStringList{"image"});
        EXPECT_EQ(record.part("image")->contentType, "image/jpeg");
        EXPECT_EQ(QImage::fromData(record.part("image")->body, "JPEG").size(), QSize(60, 40));
    }
}

TEST_F(FeedbackSubmissionTest, AbsentOptionalsAreLeftOutAndOnlyA2xxReplyWithoutTextIsDelivered)
{
    FeedbackRequest bare;
    // Seed, scales, style and size are left unset and must not appear in the form. The model
    // version still arrives as 1 without being set here, and the empty prompt is sent as an empty
    // part.
    bare.type = QStringLiteral("REMIX");
    bare.prompt = QStringLiteral("");
    bare.feedbackType = QStringLiteral("BAD");
    struct Case {
        const char* name;
        std::optional<standin::Reply> reply;
        bool delivered;
    };
    // The status alone does not settle delivery: a 2xx reply with text, or with an error code in
    // its JSON, counts as not delivered.
    const Case cases[] = {
        {"stand-in acknowledgement", std::nullopt, true},
        {"2xx text", standin::Reply::text("Feedback received"), false},
        {"2xx error json", standin::Reply::json(R"({"code":1300})", 201), false},
        {"4xx text", standin::Reply::text("bad request", 400), false},
        {"5xx json", standin::Reply::json(R"({"code":500})", 503), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRecords();
        server.clearReplies();
        if (c.reply) server.enqueue("/feedback-service/feedback", *c.reply);
        EXPECT_EQ(send(bare, picture(8, 8)), c.delivered);
        // Exactly one record is expected for the failing replies too, so a 4xx or 5xx answer is
        // not followed by another attempt.
        const auto record = onlyRecord();
        EXPECT_EQ(textParts(record),
                  (QMap<QString, QString>{{"type", "REMIX"}, {"modelVersion", "1"}, {"prompt", ""}, {"feedbackType", "BAD"}}));
    }

    // A picture with no bitmap cannot become a JPEG: false at once, nothing sent.
    server.clearRecords();
    EXPECT_EQ(send(bare, Image()), false);
    EXPECT_TRUE(server.records().isEmpty());

    // The service gone: false, after the one attempt.
    server.stop();
    EXPECT_EQ(send(bare, picture(8, 8)), false);
}

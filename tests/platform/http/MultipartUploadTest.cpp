/*
 * Checks how a MultipartForm travels through HttpSession::upload() by comparing the parts the
 * server parsed with the parts that were added. Small forms, forms above the memory threshold and
 * files read from a path must all arrive unchanged and in order. Two adapters show where
 * HttpRequestAdapter steps in: after the form's headers are set and before anything is sent, so it
 * can add to the request or stop it.
 */
#include "platform/http/HttpRequestAdapter.h"
#include "platform/http/MultipartForm.h"
#include "tests/platform/http/HttpTestSupport.h"
#include "tests/support/TempDir.h"

#include <QFile>

#include <QNetworkRequest>

using namespace ornivel;
using namespace ornivel::test;
using standin::Reply;

namespace {

// Notes how often it ran and what the request held by then, and marks the request so the server's
// record shows the change was sent. adapt() is const, so the fields it writes are mutable.
class HeaderAdapter : public HttpRequestAdapter {
public:
    mutable int calls = 0;
    mutable QByteArray seenContentType;
    Outcome<HttpError> adapt(QNetworkRequest& request) const override
    {
        ++calls;
        seenContentType = request.rawHeader("Content-Type");
        request.setRawHeader("X-Adapted", "yes");
        return Outcome<HttpError>::success({});
    }
};

// Fails each request with its own error, whose message the test expects to get back from the
// completion.
class RefusingAdapter : public HttpRequestAdapter {
public:
    Outcome<HttpError> adapt(QNetworkRequest&) const override
    {
        return Outcome<HttpError>::failure(HttpError::make(HttpError::Kind::InvalidRequest, "refused"));
    }
};

// Makes bytes in which a lost or moved block shows. Byte i is i * 131 plus one more for every 7919
// bytes, cut to 8 bits: 0, 131, 6 and so on. Without the second term the data would repeat every
// 256 bytes; with it, data shifted by 64 KiB differs by 8 or 9.
QByteArray patterned(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i) bytes[i] = char((i * 131 + i / 7919) & 0xff);
    return bytes;
}

} // namespace

TEST_F(HttpSessionTest, UploadFramesTextPartsBareAndFilePartsAsGiven)
{
    // These bytes are not valid UTF-8, so a file part that passed through text on its way would
    // come out changed.
    const QByteArray jpeg("\xff\xd8\xff\xe0 jpeg bytes", 15);
    const QByteArray zip("PK\x03\x04 zip", 8);
    MultipartForm form;
    form.addText("prompt", QString::fromUtf8("a cat, \xc3\xa9t\xc3\xa9"));
    form.addText("negative_prompt", "");
    form.addFile("image", "3F2504E0-4F89-11D3-9A0C-0305E82C3301.jpg", "image/jpeg", jpeg);
    form.addFile("images_zip", "batch.zip", "application/zip", zip);
    HeaderAdapter adapter;
    HttpRequestOptions options;
    // The options hold only a pointer, so the adapter must outlive the upload.
    options.adapter = &adapter;
    options.headers = {{"X-Client", "ornivel"}};

    Received received;
    session.upload(url("/form"), form, options, received.completion());
    ASSERT_TRUE(received.wait());
    ASSERT_EQ(server.records().size(), 1);
    const auto record = server.records().first();

    EXPECT_EQ(record.method, "POST");
    EXPECT_TRUE(record.header("content-type").startsWith("multipart/form-data; boundary="));
    EXPECT_EQ(adapter.calls, 1);
    // The content type is already there when the adapter runs, so it sees the request with the
    // form's header in place.
    EXPECT_TRUE(adapter.seenContentType.startsWith("multipart/form-data")) << "adapter ran before the form was set";
    EXPECT_EQ(record.header("x-adapted"), "yes");
    EXPECT_EQ(record.header("x-client"), "ornivel");

    struct Expected {
        QString name, fileName, contentType;
        QByteArray body;
    };
    // Parts are expected in the order they were added. A text part has no file name or content
    // type, and an empty text still makes a part.
    const Expected expected[] = {
        {"prompt", "", "", QByteArray("a cat, \xc3\xa9t\xc3\xa9")},
        {"negative_prompt", "", "", ""},
        {"image", "3F2504E0-4F89-11D3-9A0C-0305E82C3301.jpg", "image/jpeg", jpeg},
        {"images_zip", "batch.zip", "application/zip", zip},
    };
    ASSERT_EQ(record.parts.size(), qsizetype(std::size(expected)));
    for (qsizetype i = 0; i < record.parts.size(); ++i) {
        const auto& part = record.parts[i];
        EXPECT_EQ(part.name, expected[i].name);
        EXPECT_EQ(part.fileName, expected[i].fileName) << part.name.toStdString();
        EXPECT_EQ(part.contentType, expected[i].contentType) << part.name.toStdString();
        EXPECT_EQ(part.body, expected[i].body) << part.name.toStdString();
    }
}

// Names stand inside quotes in a part's header. A raw quote would end the name, and two line
// breaks would end the headers and start the body, so these become %22, %0D and %0A. The space in
// the file name stays.
TEST_F(HttpSessionTest, QuotesAndLineBreaksInNamesCannotForgeParts)
{
    MultipartForm form;
    form.addText("a\"\r\n\r\nforged", "value");
    form.addFile("image", "my \"best\".jpg", "image/jpeg", "bytes");
    Received received;
    session.upload(url("/form"), form, {}, received.completion());
    ASSERT_TRUE(received.wait());
    const auto parts = server.records().first().parts;
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0].name, "a%22%0D%0A%0D%0Aforged");
    EXPECT_EQ(parts[0].body, "value");
    EXPECT_EQ(parts[1].fileName, "my %22best%22.jpg");
}

TEST_F(HttpSessionTest, FormsAboveTheMemoryThresholdArriveWhole)
{
    const QByteArray big = patterned(MultipartForm::memoryThreshold + 500'000);
    MultipartForm form;
    form.addText("model_version", "1");
    form.addFile("images_zip", "batch.zip", "application/zip", big);
    // A small part after the big one shows that the framing is still right once the large body has
    // been sent.
    form.addFile("image", "small.jpg", "image/jpeg", "small");
    // Guards the test itself: a form below the threshold would pass without trying the size this
    // test is for.
    ASSERT_GE(form.encodedSize(64), MultipartForm::memoryThreshold);

    Received received;
    session.upload(url("/big-form"), form, {}, received.completion());
    ASSERT_TRUE(received.wait(60000));
    ASSERT_TRUE(received.result->isSuccess()) << received.error().message.toStdString();
    const auto record = server.records().first();
    ASSERT_EQ(record.parts.size(), 3);
    EXPECT_EQ(record.parts[0].body, "1");
    EXPECT_EQ(record.parts[1].body.size(), big.size());
    // Compared inside EXPECT_TRUE so that a mismatch does not print the whole archive.
    EXPECT_TRUE(record.parts[1].body == big);
    EXPECT_EQ(record.parts[2].body, "small");
}

TEST_F(HttpSessionTest, AFilePartReadFromItsPathArrivesWholeAndAnUnreadableOneIsNotSent)
{
    TempDir dir;
    const QByteArray big = patterned(MultipartForm::memoryThreshold + 500'000);
    QFile archive(dir.path("batch.zip"));
    ASSERT_TRUE(archive.open(QIODevice::WriteOnly));
    archive.write(big);
    // Closing writes out buffered bytes, so the whole file is on disk before the upload reads it
    // by path.
    archive.close();

    MultipartForm form;
    form.addText("model_version", "1");
    form.addFileFromPath("images_zip", "batch.zip", "application/zip", archive.fileName());
    Received received;
    session.upload(url("/from-path"), form, {}, received.completion());
    ASSERT_TRUE(received.wait(60000));
    ASSERT_TRUE(received.result->isSuccess()) << received.error().message.toStdString();
    const auto record = server.records().first();
    ASSERT_EQ(record.parts.size(), 2);
    EXPECT_EQ(record.parts[1].fileName, "batch.zip");
    EXPECT_EQ(record.parts[1].contentType, "application/zip");
    EXPECT_TRUE(record.parts[1].body == big);

    MultipartForm missing;
    // This file is never created. Adding it reports nothing here; the failure comes through the
    // completion as LocalFailure.
    missing.addFileFromPath("images_zip", "gone.zip", "application/zip", dir.path("gone.zip"));
    Received refused;
    session.upload(url("/from-path"), missing, {}, refused.completion());
    ASSERT_TRUE(refused.wait());
    ASSERT_TRUE(refused.result->isFailure());
    EXPECT_EQ(refused.error().kind, HttpError::Kind::LocalFailure);
    ASSERT_TRUE(runUntil([&] { return session.runningCount() == 0; })) << "a request still runs";
    // The records were not cleared, so the single one is the first upload and the second sent
    // nothing.
    EXPECT_EQ(server.records().size(), 1);
}

TEST_F(HttpSessionTest, RefusingAdapterStopsTheUpload)
{
    MultipartForm form;
    form.addText("a", "b");
    RefusingAdapter adapter;
    HttpRequestOptions options;
    options.adapter = &adapter;
    Received received;
    session.upload(url("/form"), form, options, received.completion());
    // A refusal is also delivered later, not inside upload().
    EXPECT_EQ(received.calls, 0);
    ASSERT_TRUE(received.wait());
    ASSERT_TRUE(received.result->isFailure());
    EXPECT_EQ(received.error().message, "refused");
    ASSERT_TRUE(runUntil([&] { return session.runningCount() == 0; })) << "a request still runs";
    EXPECT_TRUE(server.records().isEmpty());
}

/*
 * Exercises the ways content leaves the program: opening links, composing mail and sharing through
 * a sheet. Fakes take the place of the shared link opener and pasteboard while a scope object
 * lives, so tests can read what was opened or refused and nothing reaches the desktop. Mail and
 * share results arrive through callbacks that need the event loop, so those tests clear an
 * optional result, start the action, and run the loop until it is filled.
 */
#include "platform/kit/controllers/AlertController.h"
#include "platform/kit/services/DesktopMailComposer.h"
#include "platform/kit/services/LinkOpener.h"
#include "platform/kit/services/MailtoLink.h"
#include "platform/kit/services/ShareSheetDialog.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/controllers/Window.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FakeOpenersScope.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "tests/support/TempDir.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace ornivel;
using namespace ornivel::test;

TEST(LinkOpener, OnlyWebAndMailAddressesOpen)
{
    struct Case {
        const char* url;
        bool openable;
    };
    const Case cases[] = {
        {"https://example.com/help", true}, {"http://example.com", true},   {"HTTPS://EXAMPLE.COM", true},
        {"mailto:help@example.com", true},  {"https://", false},            {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},     {"ftp://example.com/a", false}, {"ornivel://whats-new", false},
        {"", false},
    };
    FakeOpenersScope fakes;
    for (const Case& c : cases) {
        const QUrl url(QString::fromLatin1(c.url));
        EXPECT_EQ(LinkOpener::isOpenable(url), c.openable) << c.url;
        EXPECT_EQ(LinkOpener::shared()->open(url), c.openable) << c.url;
    }
    // The ten cases split into four opened and six refused, and the fake records both kinds. A new
    // case changes one of these counts.
    EXPECT_EQ(fakes.links->opened.size(), 4);
    EXPECT_EQ(fakes.links->refused.size(), 6);
}

TEST(LinkOpener, FakesGoBackWhenTheirScopeEnds)
{
    // Kept to compare by identity: the scope must put back the same opener, not an equal new one.
    const auto before = LinkOpener::shared();
    {
        FakeOpenersScope fakes;
        EXPECT_EQ(LinkOpener::shared(), fakes.links);
        EXPECT_EQ(Pasteboard::shared(), fakes.pasteboard);
    }
    EXPECT_EQ(LinkOpener::shared(), before);
}

// The recipient goes into the path, subject and body into the query. Characters that would split a
// link, such as &, ?, # and %, must come back as part of the text, so the query has exactly two
// items, no cc and no fragment.
TEST(MailtoLink, EveryPartIsEncodedSoTextCannotAddFields)
{
    MailDraft draft;
    draft.to = {QStringLiteral("support@example.com")};
    draft.subject = QStringLiteral("Error: 50% off & more?cc=evil@example.com");
    draft.body = QStringLiteral("line one\nline two #3");
    const QUrl link = MailtoLink::make(draft);
    EXPECT_EQ(link.scheme(), "mailto");
    EXPECT_EQ(link.path(), "support@example.com");
    const QUrlQuery query(link);
    EXPECT_EQ(query.queryItems().size(), 2);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), draft.subject);
    // Line breaks in the body become CR LF, the form mailto links use, so the expected text
    // differs here from draft.body.
    EXPECT_EQ(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), QStringLiteral("line one\r\nline two #3"));
    EXPECT_FALSE(query.hasQueryItem(QStringLiteral("cc")));
    EXPECT_EQ(link.fragment(), QString());

    // A question mark inside a recipient is encoded as well; left as it is, it would start a query
    // and add a bcc field.
    MailDraft sneaky;
    sneaky.to = {QStringLiteral("a@example.com?bcc=b@example.com")};
    EXPECT_EQ(QUrlQuery(MailtoLink::make(sneaky)).queryItems().size(), 0);
}

TEST(MailComposer, HandsTheDraftToTheMailProgramOnlyWhenMailIsSetUp)
{
    FakeOpenersScope fakes;
    MailDraft draft;
    draft.to = {QStringLiteral("support@example.com")};
    draft.subject = QStringLiteral("Hello");

    std::optional<MailComposer::Result> result;
    // Starts with mail not set up: composing then reports Failed and opens no link.
    DesktopMailComposer composer(false);
    composer.compose(draft, [&](MailComposer::Result r) { result = r; });
    EXPECT_FALSE(result); // never inside the call
    ASSERT_TRUE(runUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, MailComposer::Result::Failed);
    EXPECT_TRUE(fakes.links->opened.isEmpty());

    // Without this the second wait would end at once on the first result.
    result.reset();
    composer.setCanSendMail(true);
    composer.compose(draft, [&](MailComposer::Result r) { result = r; });
    ASSERT_TRUE(runUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, MailComposer::Result::HandedOff);
    ASSERT_EQ(fakes.links->opened.size(), 1);
    EXPECT_EQ(fakes.links->opened.first(), MailtoLink::make(draft));
}

// Runs the same sheet three times, ending with a different button each time. The function given to
// the sheet stands in for the file dialog: it receives the suggested name and returns the path to
// write.
TEST(ShareSheet, OffersSaveCopyAndCancel)
{
    KitScope scope;
    auto screen = std::make_shared<ViewController>();
    scope.show(screen);
    TempDir dir;
    auto pasteboard = std::make_shared<RecordingPasteboard>();
    QString asked;
    ShareSheetDialog sheet([&](const QString& suggested) {
        asked = suggested;
        return dir.path(QStringLiteral("out.png"));
    }, pasteboard);
    QImage bitmap(8, 6, QImage::Format_ARGB32);
    bitmap.fill(Qt::red);
    const Image picture(bitmap);

    std::optional<ShareSheet::Result> result;
    auto share = [&](QList<ShareItem> items) {
        // Cleared on each call so that runUntil() waits for this share and not the last one.
        result.reset();
        sheet.share(items, screen.get(), [&](ShareSheet::Result r) { result = r; });
    };

    // Two pictures go to one chosen path: the first is written to out.png, the second gets a
    // number and becomes out-2.png.
    share({ShareItem::ofImage(picture), ShareItem::ofImage(picture)});
    ASSERT_TRUE(KitDriver::tapAlertAction(&scope.window(), QStringLiteral("Save Image"))) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(runUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, (ShareSheet::Result{ShareSheet::Activity::SaveToFile, true}));
    EXPECT_EQ(asked, "image.png");
    // Reading the file back shows that a real picture of the right size was written, not just a
    // file created.
    EXPECT_EQ(Image::fromFile(dir.path(QStringLiteral("out.png"))).pixelSize(), QSize(8, 6));
    EXPECT_TRUE(QFile::exists(dir.path(QStringLiteral("out-2.png"))));

    share({ShareItem::ofText(QStringLiteral("a prompt")), ShareItem::ofUrl(QUrl(QStringLiteral("https://example.com")))});
    // Save Image is offered for pictures; text and a link alone must not bring it up.
    EXPECT_FALSE(qobject_cast<AlertController*>(KitDriver::topMost(&scope.window()))->actionButton(QStringLiteral("Save Image")));
    ASSERT_TRUE(KitDriver::tapAlertAction(&scope.window(), QStringLiteral("Copy")));
    ASSERT_TRUE(runUntil([&] { return result.has_value(); }));
    EXPECT_EQ(result->activity, ShareSheet::Activity::Copy);
    // Items are copied as text, one per line, in the order they were shared.
    EXPECT_EQ(pasteboard->text, "a prompt\nhttps://example.com");

    share({ShareItem::ofImage(picture)});
    ASSERT_TRUE(KitDriver::tapAlertAction(&scope.window(), QStringLiteral("Cancel")));
    ASSERT_TRUE(runUntil([&] { return result.has_value(); }));
    // Cancelling reports a default-constructed result.
    EXPECT_EQ(*result, ShareSheet::Result{});
}

// The first save fails because its folder does not exist. The second has no pictures to write,
// which also counts as not saved, whatever the path.
TEST(ShareSheet, ASaveThatCannotBeWrittenIsNotReportedAsDone)
{
    QImage bitmap(4, 4, QImage::Format_ARGB32);
    bitmap.fill(Qt::blue);
    EXPECT_FALSE(ShareSheetDialog::savePictures({Image(bitmap)}, QStringLiteral("/nonexistent-folder/x.png")));
    EXPECT_FALSE(ShareSheetDialog::savePictures({}, QStringLiteral("/tmp/x.png")));
}

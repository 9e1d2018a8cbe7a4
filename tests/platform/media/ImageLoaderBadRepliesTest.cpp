// The loader against a host whose replies are bad: a cut-off picture is a decode failure that
// the cache never keeps, and a reply that trickles ends at the download's deadline.
#include "platform/http/HttpSession.h"
#include "platform/media/ImageLoader.h"
#include "tests/support/BadReplyServer.h"
#include "tests/support/EventLoop.h"
#include "tests/support/TempDir.h"

#include <QDirIterator>

#include <gtest/gtest.h>

using namespace ornivel;
using namespace ornivel::test;
using namespace std::chrono_literals;

namespace {

int filesUnder(const QString& folder)
{
    int count = 0;
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext(); it.next()) ++count;
    return count;
}

} // namespace

TEST(ImageLoaderBadReplies, ACutPictureFailsAndIsNotCachedATricklingOneEndsAtItsDeadline)
{
    BadReplyServer server;
    server.setTrickleIntervalMs(50);
    ASSERT_TRUE(server.start());
    TempDir cache;
    auto session = std::make_shared<HttpSession>();
    const auto defaultDeadline = session->defaultDeadline(HttpTaskKind::Download);
    ImageLoader::Configuration configuration;
    configuration.cacheFolder = cache.path(QStringLiteral("images"));
    configuration.session = session;
    ImageLoader loader(configuration);

    const struct {
        BadReplyServer::Kind kind;
        ImageLoadError::Kind expected;
    } cases[] = {
        {BadReplyServer::Kind::truncatedJpeg, ImageLoadError::Kind::Decode},
        {BadReplyServer::Kind::trickle, ImageLoadError::Kind::Network},
        {BadReplyServer::Kind::binary2xx, ImageLoadError::Kind::Decode},
    };
    int n = 0;
    for (const auto& c : cases) {
        server.setKind(c.kind);
        // The trickle would take minutes; only it is cut short, the others may take their time.
        session->setDefaultDeadline(HttpTaskKind::Download, c.kind == BadReplyServer::Kind::trickle ? 300ms : defaultDeadline);
        std::optional<Result<LoadedImage, ImageLoadError>> result;
        const QUrl url(server.baseUrl() + QStringLiteral("/picture-%1.jpg").arg(++n));
        loader.load(url, {}, [&](Result<LoadedImage, ImageLoadError> r) { result = std::move(r); });
        ASSERT_TRUE(runUntil([&] { return result.has_value(); }, 120'000)) << BadReplyServer::kindName(c.kind).toStdString();
        ASSERT_TRUE(result->isFailure()) << BadReplyServer::kindName(c.kind).toStdString();
        EXPECT_EQ(result->error().kind, c.expected) << BadReplyServer::kindName(c.kind).toStdString();
    }
    EXPECT_EQ(filesUnder(configuration.cacheFolder), 0);
}

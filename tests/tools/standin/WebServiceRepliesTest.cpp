/*
 * Sends one table of requests to the art community paths of a StandinServer and compares the HTTP
 * status of each. The token path expects Basic credentials and the browse paths a bearer token,
 * both in the Authorization header. The rows cover right, absent, incomplete and stale
 * credentials, and credentials in the query. A picture path whose size comes from its query is
 * checked last.
 */
#include "tests/tools/standin/HttpProbe.h"
#include "tools/standin/StandinServer.h"
#include "tools/standin/WebServiceReplies.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace ornivel;
using namespace ornivel::test;
using standin::WebServiceReplies;

// The web services check credentials where the app must send them, and only there.
TEST(StandinWebServices, CredentialsAreTakenFromHeadersAndRefusedInTheAddress)
{
    standin::StandinServer server;
    ASSERT_TRUE(server.start());
    HttpProbe http;
    const QByteArray basic = "Basic " + QByteArray("12345:secret").toBase64();
    const QByteArray bearer = QByteArray("Bearer ") + WebServiceReplies::accessToken;
    const QString art = server.artCommunityBaseUrl();
    struct Case {
        const char* name;
        QString url;
        QByteArray authorization;
        int status;
    };
    // Two rows send a valid header together with a secret or token in the address, so it is the
    // address alone that gets them refused, with 400 on the token path and 401 when browsing.
    const Case cases[] = {
        {"token with Basic credentials", art + "/oauth2/token?grant_type=client_credentials", basic, 200},
        {"token without credentials", art + "/oauth2/token?grant_type=client_credentials", {}, 401},
        {"token with an empty secret", art + "/oauth2/token", "Basic " + QByteArray("12345:").toBase64(), 401},
        {"secret in the address", art + "/oauth2/token?client_id=1&client_secret=s", basic, 400},
        {"browse with the token", art + "/api/v1/oauth2/browse/tags?tag=sky&offset=0&limit=30", bearer, 200},
        {"browse with another token", art + "/api/v1/oauth2/browse/tags?tag=sky", "Bearer stale", 401},
        {"browse with the token in the address", art + "/api/v1/oauth2/browse/tags?tag=sky&access_token=x", bearer, 401},
        {"tag search with the token", art + "/api/v1/oauth2/browse/tags/search?tag_name=sky", bearer, 200},
    };
    for (const Case& c : cases) {
        QList<QPair<QByteArray, QByteArray>> headers;
        // An empty value stands for no Authorization header at all, not for a header without
        // content.
        if (!c.authorization.isEmpty()) headers << qMakePair(QByteArray("Authorization"), c.authorization);
        EXPECT_EQ(http.postForm(c.url, {{"x", "y"}}, headers).status, c.status) << c.name;
    }

    const auto picture = http.get(server.baseUrl() + "/web-pictures/lake.png?w=320&h=200");
    // The w and h of the query set the size of the picture.
    EXPECT_EQ(picture.contentType, "image/png");
    EXPECT_EQ(QImage::fromData(picture.body).size(), QSize(320, 200));
    EXPECT_EQ(http.get(server.baseUrl() + "/web-pictures/lake.jpg").status, 404);
}

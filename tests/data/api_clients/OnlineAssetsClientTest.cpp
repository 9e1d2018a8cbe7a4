#include "data/api/GoogleResultPage.h"
#include "platform/core/Diagnostics.h"
#include "tests/data/api_clients/OnlineAssetsFixture.h"
#include "tools/standin/WebServiceReplies.h"

#include <QBuffer>
#include <QImage>

using namespace ornivel;
using namespace ornivel::test;
using standin::Reply;
using standin::WebServiceReplies;

using TokenResult = Result<DevianArtCredentials, OrnivelError>;
using BrowseResult = Result<DevianArtResponse, OrnivelError>;
using TagsResult = Result<QList<TagResults>, OrnivelError>;
using StockResult = Result<std::optional<UnsplashResponse>, OrnivelError>;
using WebResult = Result<QList<GoogleAsset>, OrnivelError>;

namespace {

// Builds the expected HTTP Basic header: id and secret are joined by a colon, then encoded as
// Base64. For "a" and "b" the text "a:b" gives "Basic YTpi".
QString basic(const QString& id, const QString& secret)
{
    return QStringLiteral("Basic ") + QString::fromLatin1((id + ":" + secret).toUtf8().toBase64());
}

} // namespace

TEST_F(OnlineAssetsTest, EachServiceGetsItsRequestWithCredentialsOutOfTheAddress)
{
    const auto token = completed<TokenResult>([&](auto done) { repository->requestDevianArtToken(done); });
    ASSERT_TRUE(token.isSuccess());
    EXPECT_EQ(token.value().access_token, WebServiceReplies::accessToken);
    // Each record is taken right after its call, since the next request would become the last one.
    const standin::Record tokenRequest = lastRecord();

    const QString accessToken = *token.value().access_token;
    const auto first = completed<BrowseResult>([&](auto done) { repository->searchDevianArt(0, "red fox", accessToken, done); });
    const standin::Record firstPage = lastRecord();
    const auto third = completed<BrowseResult>([&](auto done) { repository->searchDevianArt(60, "red fox", accessToken, done); });
    const standin::Record thirdPage = lastRecord();
    const auto suggestions = completed<TagsResult>([&](auto done) {
        repository->searchDevianArtKeywordSuggestions("sunset & sea", accessToken, done);
    });
    const standin::Record tagSearch = lastRecord();
    const auto stock = completed<StockResult>([&](auto done) { repository->searchUnsplash(3, "red fox", done); });
    const standin::Record stockSearch = lastRecord();
    const auto web = completed<WebResult>([&](auto done) { repository->searchGoogle("red fox", done); });
    const standin::Record webSearch = lastRecord();

    struct Row {
        const char* name;
        standin::Record record;
        QString method, path, query, authorization;
    };
    // The queries are compared in their encoded form. A space must read %20 and the ampersand in
    // "sunset & sea" %26, as a bare one would end the value and start another field. The paged
    // services count differently: browsing takes an offset, so the third page of 30 starts at 60,
    // while stock photos take the page number 3.
    const Row rows[] = {
        {"token", tokenRequest, "POST", "/art-community/oauth2/token", "grant_type=client_credentials",
         basic(clientId, clientSecret)},
        {"browse, first page", firstPage, "POST", "/art-community/api/v1/oauth2/browse/tags",
         "tag=red%20fox&offset=0&limit=30", "Bearer standin-access-token"},
        {"browse, third page", thirdPage, "POST", "/art-community/api/v1/oauth2/browse/tags",
         "tag=red%20fox&offset=60&limit=30", "Bearer standin-access-token"},
        {"tag search", tagSearch, "POST", "/art-community/api/v1/oauth2/browse/tags/search",
         "tag_name=sunset%20%26%20sea", "Bearer standin-access-token"},
        {"stock photos", stockSearch, "GET", "/stock-photos/search/photos", "query=red%20fox&page=3&per_page=30",
         "Client-ID " + accessKey},
        {"web search", webSearch, "GET", "/web-search/search",
         "tbm=isch&hl=en_GB&ijn=1&start=0&asearch=ichunk&yv=3&async=_id:rg_s,_pms:s,_fmt:pc&safe=active"
         "&tbs=isz:lt,islt:7mp&q=red%20fox",
         ""},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.record.method, row.method) << row.name;
        EXPECT_EQ(row.record.path, row.path) << row.name;
        EXPECT_EQ(row.record.query, row.query) << row.name;
        EXPECT_EQ(row.record.header("authorization"), row.authorization) << row.name;
        // The POST requests carry their parameters in the query as well, so no request here has a
        // body.
        EXPECT_TRUE(row.record.body.isEmpty()) << row.name;
        for (const QString& secret : {clientId, clientSecret, accessKey, accessToken})
            EXPECT_FALSE(row.record.query.contains(secret)) << row.name;
    }
    EXPECT_EQ(stockSearch.header("accept-version"), "v1");

    ASSERT_TRUE(first.isSuccess());
    // The first browse page is full and announces more. The third starts at 60 and holds what is
    // left of browseTotal, so it must report the end. The stock search skips two pages of 30 in
    // the same way and also gets its total less 60.
    EXPECT_EQ(first.value().results->size(), 30);
    EXPECT_EQ(first.value().has_more, true);
    ASSERT_TRUE(third.isSuccess());
    EXPECT_EQ(third.value().results->size(), WebServiceReplies::browseTotal - 60);
    EXPECT_EQ(third.value().has_more, false);
    ASSERT_TRUE(suggestions.isSuccess());
    EXPECT_EQ(suggestions.value().size(), 3);
    EXPECT_EQ(suggestions.value().first().tag_name, "sunset & sea");
    ASSERT_TRUE(stock.isSuccess() && stock.value().has_value());
    EXPECT_EQ(stock.value()->total_pages, 3);
    EXPECT_EQ(stock.value()->results->size(), WebServiceReplies::stockTotal - 60);
    ASSERT_TRUE(web.isSuccess());
    ASSERT_EQ(web.value().size(), WebServiceReplies::webResults);
    EXPECT_TRUE(web.value().first().ou->startsWith(server.baseUrl() + "/web-pictures/web-red-fox-1.png"));
    EXPECT_EQ(web.value().first().ow, 1200);
}

// A 401 is unauthorized only for the two calls that carry an access token, browsing and tag
// search. The token request itself turns a 401 into ResponseError, like drops, other refusals and
// unreadable bodies. Two cases are no errors at all: an undecodable stock reply and a web page
// without result lines succeed with nothing in them.
TEST_F(OnlineAssetsTest, FailuresFoldIntoResponseErrorExceptARefusedToken)
{
    const QString browsePath = "/art-community/api/v1/oauth2/browse/tags";
    const QString tagsPath = "/art-community/api/v1/oauth2/browse/tags/search";
    const QString tokenPath = "/art-community/oauth2/token";
    const QString stockPath = "/stock-photos/search/photos";
    const QString webPath = "/web-search/search";
    struct Case {
        const char* name;
        QString path;
        Reply reply;
        std::optional<OrnivelError> error; // none: a success
    };
    // The page has a single line, which is first and last at once, so nothing lies between to be
    // read as a result.
    const Reply html = [] {
        Reply r = Reply::text("<html><body><div>only line</div></body></html>");
        r.contentType = "text/html";
        return r;
    }();
    const Case cases[] = {
        {"token refused with its error object", tokenPath, Reply::json(R"({"error":"invalid_client"})", 401),
         OrnivelError::ResponseError()},
        {"token dropped", tokenPath, Reply::dropped(), OrnivelError::ResponseError()},
        {"token page not JSON", tokenPath, Reply::text("<html>maintenance</html>"), OrnivelError::ResponseError()},
        {"browse server error with text", browsePath, Reply::text("overloaded", 503), OrnivelError::ResponseError()},
        {"browse token refused", browsePath, Reply::json(R"({"error":"invalid_token"})", 401), OrnivelError::unauthorized()},
        {"browse not decodable", browsePath, Reply::json(R"({"has_more":"yes"})"), OrnivelError::ResponseError()},
        {"tag search empty body", tagsPath, Reply::json(""), OrnivelError::ResponseError()},
        {"tag search token refused", tagsPath, Reply::json("{}", 401), OrnivelError::unauthorized()},
        {"stock photos refused", stockPath, Reply::json(R"({"errors":["rate"]})", 403), OrnivelError::ResponseError()},
        {"stock photos not decodable", stockPath, Reply::json(R"({"total_pages":"3"})"), std::nullopt},
        {"web search dropped", webPath, Reply::dropped(), OrnivelError::ResponseError()},
        {"web search refused", webPath, Reply::text("blocked", 429), OrnivelError::ResponseError()},
        {"web page without result lines", webPath, html, std::nullopt},
    };
    for (const Case& c : cases) {
        server.enqueue(c.path, c.reply);
        std::optional<OrnivelError> error;
        bool emptySuccess = false;
        // Each service has its own result type, so the path picks the call and the outcome is
        // reduced to an error or none. For stock photos and web search emptySuccess also records
        // that a success brought no content, which tells it from a normal reply.
        if (c.path == tokenPath) {
            const auto r = completed<TokenResult>([&](auto done) { repository->requestDevianArtToken(done); });
            if (r.isFailure()) error = r.error();
        } else if (c.path == browsePath) {
            const auto r = completed<BrowseResult>([&](auto done) { repository->searchDevianArt(0, "sky", "t", done); });
            if (r.isFailure()) error = r.error();
        } else if (c.path == tagsPath) {
            const auto r = completed<TagsResult>([&](auto done) { repository->searchDevianArtKeywordSuggestions("sky", "t", done); });
            if (r.isFailure()) error = r.error();
        } else if (c.path == stockPath) {
            const auto r = completed<StockResult>([&](auto done) { repository->searchUnsplash(1, "sky", done); });
            if (r.isFailure()) error = r.error();
            else emptySuccess = !r.value().has_value();
        } else {
            const auto r = completed<WebResult>([&](auto done) { repository->searchGoogle("sky", done); });
            if (r.isFailure()) error = r.error();
            else emptySuccess = r.value().isEmpty();
        }
        EXPECT_EQ(error, c.error) << c.name;
        if (!c.error) EXPECT_TRUE(emptySuccess) << c.name << ": no response and no error";
        // A reply that was not used up must not answer a later case on the same path.
        server.clearReplies();
    }

    // A 2xx token reply that is the service's error object gives credentials without a token.
    server.enqueue(tokenPath, Reply::json(R"({"error":"invalid_client","status":"error"})"));
    const auto noToken = completed<TokenResult>([&](auto done) { repository->requestDevianArtToken(done); });
    ASSERT_TRUE(noToken.isSuccess());
    EXPECT_EQ(noToken.value().access_token, std::nullopt);
    EXPECT_EQ(noToken.value().status, "error");
}

TEST_F(OnlineAssetsTest, OfflineSearchesCompleteAtOnceAndTheTokenRequestStillGoesOut)
{
    Reachability::setTestOverride(false);
    int calls = 0;
    std::optional<OrnivelError> browse, tags, stock, web;
    repository->searchDevianArt(0, "sky", "t", [&](BrowseResult r) { ++calls; browse = r.error(); });
    repository->searchDevianArtKeywordSuggestions("sky", "t", [&](TagsResult r) { ++calls; tags = r.error(); });
    repository->searchUnsplash(1, "sky", [&](StockResult r) { ++calls; stock = r.error(); });
    repository->searchGoogle("sky", [&](WebResult r) { ++calls; web = r.error(); });
    // The event loop has not run yet, so a count of 4 proves that each completion was called
    // inside its own search.
    EXPECT_EQ(calls, 4) << "before the calls returned";
    for (const auto& e : {browse, tags, stock, web}) EXPECT_EQ(e, OrnivelError::InternetNotAvailable());

    const auto token = completed<TokenResult>([&](auto done) { repository->requestDevianArtToken(done); });
    EXPECT_TRUE(token.isSuccess());
    ASSERT_EQ(server.records().size(), 1);
    EXPECT_EQ(server.records().first().path, "/art-community/oauth2/token");
}

TEST_F(OnlineAssetsTest, TheWebPageKeepsTheObjectLinesBetweenItsFirstAndLast)
{
    QStringList lines;
    const auto previous = Diagnostics::setSink([&](const QString& line) { lines << line; });
    struct Case {
        const char* name;
        QByteArray html;
        QStringList addresses;
        int diagnostics;
    };
    // The first and last lines of a page are dropped, so of A0, A1 and A2 only A1 remains, and a
    // page of one line gives nothing. Valid JSON that is no object is skipped silently, while a
    // line that is no JSON costs one diagnostic. That output is capped: 40 bad lines give 11
    // messages. In the case on references, 65 and 42 hex become A and B even without a semicolon,
    // but a named reference without one stays as it is written.
    const Case cases[] = {
        {"three object lines", R"(<div>{"ou":"A0"}</div><div>{"ou":"A1"}</div><div>{"ou":"A2"}</div>)", {"A1"}, 0},
        {"array line skipped quietly", R"(<p>first</p><p>[1,2]</p><p>{"ou":"B"}</p><p>last</p>)", {"B"}, 0},
        {"bare word is no JSON", R"(<p>first</p><p>word</p><p>{&quot;ou&quot;:&quot;C&quot;}</p><p>last</p>)", {"C"}, 1},
        {"no line feed", R"({"ou":"D"})", {}, 0},
        {"empty page", "", {}, 0},
        {"an object without addresses takes a cell", "<div>a</div><div>{}</div><div>b</div>", {""}, 0},
        {"lines broken by br", R"(first<br>{"ou":"E"}<br/>last)", {"E"}, 0},
        {"head, style and script hold no lines",
         "<html><head><title>t\nu</title><style>p{}\n</style></head><body><p>first</p><script>var a;\n{}</script>"
         R"(<p>{"ou":"F"}</p><p>last</p></body></html>)",
         {"F"}, 0},
        {"nested blocks and inline runs", R"(<div><div>first</div><span>{"ou":</span> <b>"G"}</b><div>last</div></div>)", {"G"}, 0},
        {"a byte that is no UTF-8 reads as a replacement", "<p>a</p><p>{\"ou\":\"H\xff\"}</p><p>b</p>",
         {QString::fromUtf8("H\xEF\xBF\xBD")}, 0},
        {"references read as the parser reads them",
         "<p>a</p><p>{\"ou\":\"&#0;&#65&#x42;&#x110000;&bogus;&amp&diams;&lt;b&gt; & &#\"}</p><p>b</p>",
         {QString::fromUtf8("AB&bogus;&amp\xE2\x99\xA6<b> & ")}, 0},
        {"a page of unreadable lines says so in a few console lines",
         "<p>a</p>" + QByteArray("<p>word</p>").repeated(40) + "<p>b</p>", {}, 11},
    };
    for (const Case& c : cases) {
        // The sink adds to one list for the whole test, so it is emptied to count the messages of
        // this case alone.
        lines.clear();
        QStringList addresses;
        for (const GoogleAsset& asset : GoogleResultPage::records(c.html)) addresses << asset.ou.value_or("");
        EXPECT_EQ(addresses, c.addresses) << c.name;
        EXPECT_EQ(lines.size(), c.diagnostics) << c.name;
    }
    // Runs of white space inside a line read as one space, as a reader sees the page.
    const QList<GoogleAsset> spaced = GoogleResultPage::records(
        "<div>a</div><div>{&quot;ou&quot;:&quot;I&quot;,\n  &quot;tu&quot;:&quot;red \t\n fox&nbsp;&nbsp;den&quot;}</div><div>b</div>");
    // The line feed inside the object becomes a space and does not split the record, so there is
    // still one. In tu the space, tab and line feed before "fox" shrink to one space, while the
    // two no-break spaces before "den" are not merged.
    ASSERT_EQ(spaced.size(), 1);
    EXPECT_EQ(spaced.first().tu, QStringLiteral("red fox  den"));
    // Nothing the page names is loaded while its text is read.
    EXPECT_EQ(GoogleResultPage::plainText(
                  R"(<html><head><link rel="stylesheet" href="file:///etc/hostname"></head><body><div>x</div></body></html>)"),
              "x");
    Diagnostics::setSink(previous);
}

TEST_F(OnlineAssetsTest, AWebPageOfAnyShapeIsReadWhole)
{
    // Nesting far deeper than any result page, end tags that close nothing under many open
    // elements, elements the parser closes by itself, repeated body tags, endless attributes: the
    // lines around and inside them are all read (each once took the parser seconds).
    const QByteArray deep = QByteArray("<div>").repeated(250);
    struct Case {
        const char* name;
        QByteArray middle;
    };
    const Case cases[] = {
        {"nested 16000 deep", QByteArray("<div>").repeated(16000) + R"(<div>{"ou":"C"}</div>)" + QByteArray("</div>").repeated(16000)},
        {"end tags that close nothing", deep + QByteArray("</b>").repeated(20000) + R"(<div>{"ou":"C"}</div>)" + QByteArray("</div>").repeated(250)},
        {"items closed by the next", deep + "<ul>" + QByteArray("<li>").repeated(5000) + QByteArray("</li>").repeated(5000)
                                         + R"(</ul><div>{"ou":"C"}</div>)" + QByteArray("</div>").repeated(250)},
        {"repeated body tags", deep + QByteArray("<body>").repeated(5000) + R"(<div>{"ou":"C"}</div>)" + QByteArray("</div>").repeated(250)},
        {"endless attributes", "<div " + QByteArray("a=1 ").repeated(20000) + R"(>{"ou":"C"}</div>)"},
    };
    for (const Case& c : cases) {
        // The first line and "end" are there to be dropped. A stands before the odd markup, C in
        // or after it and B behind it, so finding A, C, B in order shows that reading neither
        // stopped early nor lost its place.
        const QByteArray page = R"(<div>)]}'</div><div>{"ou":"A"}</div>)" + c.middle + R"(<div>{"ou":"B"}</div><div>end</div>)";
        Reply reply = Reply::text(QString::fromUtf8(page));
        reply.contentType = "text/html";
        server.enqueue("/web-search/search", reply);
        QStringList lines;
        const auto previous = Diagnostics::setSink([&](const QString& line) { lines << line; });
        const auto web = completed<WebResult>([&](auto done) { repository->searchGoogle("deep", done); });
        // The sink goes back before the assertions: a failing ASSERT leaves the test at once, and
        // the sink refers to a list that ends with this pass of the loop.
        Diagnostics::setSink(previous);
        ASSERT_TRUE(web.isSuccess()) << c.name;
        QStringList addresses;
        for (const GoogleAsset& asset : web.value()) addresses << asset.ou.value_or("");
        EXPECT_EQ(addresses, (QStringList{"A", "C", "B"})) << c.name;
        EXPECT_EQ(lines, QStringList()) << c.name;
    }
}

TEST_F(OnlineAssetsTest, DownloadsTakeOnlyWebAddressesOfPictures)
{
    const auto picture = completed<Result<std::optional<Image>, OrnivelError>>([&](auto done) {
        repository->downloadImage(server.baseUrl() + "/web-pictures/a.png?w=64&h=48",
                                  [done](std::optional<Image> image) { done(Result<std::optional<Image>, OrnivelError>::success(image)); });
    });
    ASSERT_TRUE(picture.isSuccess() && picture.value().has_value());
    EXPECT_EQ(picture.value()->pixelSize(), QSize(64, 48));

    // Each address fails for its own reason: it is null, names a local file, is no address, leads
    // to a missing picture, or answers with a search page that is no picture. The caller gets no
    // image in each case and is not told which it was.
    for (const QString& address : {QString(), QStringLiteral("file:///etc/hostname"), QStringLiteral("not an address"),
                                   server.baseUrl() + "/web-pictures/missing.jpg", server.webSearchBaseUrl() + "/search?q=x"}) {
        const auto none = completed<Result<std::optional<Image>, OrnivelError>>([&](auto done) {
            repository->downloadImage(address, [done](std::optional<Image> image) {
                done(Result<std::optional<Image>, OrnivelError>::success(image));
            });
        });
        EXPECT_FALSE(none.isSuccess() && none.value().has_value()) << address.toStdString();
    }
}

TEST_F(OnlineAssetsTest, DefaultKeywordsComeFromTheRemoteListOrAreEmpty)
{
    // The list is empty before a keyword is set and also for a Keyword without a list. The same
    // repository then returns the words in their given order, so the remote value is read again on
    // each call and not kept from the first.
    EXPECT_TRUE(repository->populateDefaultSearchKeywords().isEmpty());
    tags->keyword = Keyword{};
    EXPECT_TRUE(repository->populateDefaultSearchKeywords().isEmpty());
    tags->keyword = Keyword{QStringList{"sea", "mountains", "city"}};
    EXPECT_EQ(repository->populateDefaultSearchKeywords(), QStringList({"sea", "mountains", "city"}));
}

TEST_F(OnlineAssetsTest, NoCredentialReachesTheConsole)
{
    QStringList lines;
    // The Qt message handler is a plain function pointer, so the lambda cannot capture anything
    // and reaches the local list through this static pointer. The pointer is set before the
    // handler is installed, and the old handler returns before the list goes out of scope.
    static QStringList* sink = nullptr;
    sink = &lines;
    const auto previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { *sink << m; });
    const auto token = completed<TokenResult>([&](auto done) { repository->requestDevianArtToken(done); });
    completed<BrowseResult>([&](auto done) { repository->searchDevianArt(0, "sky", *token.value().access_token, done); });
    completed<StockResult>([&](auto done) { repository->searchUnsplash(1, "sky", done); });
    qInstallMessageHandler(previous);
    // Something must have been logged, or the search for secrets below would pass on an empty text
    // and prove nothing.
    EXPECT_FALSE(lines.isEmpty());
    const QString all = lines.join('\n');
    for (const QString& secret : {clientSecret, accessKey, QString(WebServiceReplies::accessToken)})
        EXPECT_FALSE(all.contains(secret)) << secret.toStdString();
}

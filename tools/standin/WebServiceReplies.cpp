/*
 * Builds the answers of the picture services from the request alone: a public method checks path
 * and method, then credentials where the service has them, and only then reads the query. The
 * listing methods generate numbered entries up to a fixed total and embed addresses made by
 * pictureUrl. A client that follows such an address reaches picture, which seeds its drawing from
 * the name in it, so nothing has to be remembered between the two requests. The access token works
 * the same way: it is a constant that hasBearer compares, not a session.
 */
#include "tools/standin/WebServiceReplies.h"

#include "tools/standin/PictureMaker.h"
#include "tools/standin/ServiceLayout.h"

#include <nlohmann/json.hpp>

#include <QUrl>
#include <QUrlQuery>

namespace ornivel::standin {

namespace {

using nlohmann::json;

// Yields an empty string for an absent key. Percent escapes are decoded, but QUrlQuery leaves a
// plus sign as a plus, so spaces must arrive as %20.
QString queryValue(const Record& request, const QString& key)
{
    return QUrlQuery(request.query).queryItemValue(key, QUrl::FullyDecoded);
}

// True even for a key with an empty value, which queryValue cannot tell from an absent one.
bool hasQueryKey(const Record& request, const QString& key)
{
    return QUrlQuery(request.query).hasQueryItem(key);
}

// Empty, non-numeric and overflowing values all give the fallback. Negative numbers pass, so
// callers clamp the result themselves.
int number(const Record& request, const QString& key, int fallback)
{
    bool ok = false;
    const int value = queryValue(request, key).toInt(&ok);
    return ok ? value : fallback;
}

// dump() throws on text that is not valid UTF-8, so callers put QString values in through
// toStdString.
Reply jsonReply(const json& body, int status = 200)
{
    return Reply::json(QByteArray::fromStdString(body.dump()), status);
}

// HTTP requires a 405 to carry an Allow header with the methods that would work.
Reply wrongMethod(const char* allowed)
{
    Reply reply = Reply::text(QStringLiteral("Method not allowed"), 405);
    reply.headers.insert("Allow", allowed);
    return reply;
}

Reply noEndpoint()
{
    return Reply::text(QStringLiteral("No such endpoint"), 404);
}

// An address of a drawn picture on the host the request was sent to.
std::string pictureUrl(const Record& request, const QString& name, int width, int height)
{
    const QString host = request.header(QStringLiteral("host"));
    // The first arg call fills %1 to %3 together; the later ones fill the lowest number left.
    // Names come through slug, so their escapes stand for bytes from %80 up and cannot be mistaken
    // for %4 or %5. A name with escaped ASCII, such as %2A, would break this.
    return QStringLiteral("http://%1%2%3.png?w=%4&h=%5")
        .arg(host, QLatin1String(layout::webPicturesPrefix), QString::fromLatin1(QUrl::toPercentEncoding(name)))
        .arg(width)
        .arg(height)
        .toStdString();
}

// The whole text must match: " Nothing " finds nothing, "nothing else" gets results.
bool findsNothing(const QString& words)
{
    return words.trimmed().compare(QLatin1String(WebServiceReplies::emptyWord), Qt::CaseInsensitive) == 0;
}

// Makes a name part without slashes or spaces: "Red Fox!" becomes "red-fox-". Blank input becomes
// "any", so names keep their shape without a search word.
QString slug(const QString& words)
{
    QString s = words.trimmed().toLower();
    for (QChar& c : s)
        if (!c.isLetterOrNumber()) c = QLatin1Char('-');
    return s.isEmpty() ? QStringLiteral("any") : s;
}

bool hasBearer(const Record& request)
{
    return request.header(QStringLiteral("authorization")) == QStringLiteral("Bearer ") + QLatin1String(WebServiceReplies::accessToken);
}

// Client id and secret as HTTP Basic credentials, both present.
bool hasClientCredentials(const Record& request)
{
    const QString header = request.header(QStringLiteral("authorization"));
    if (!header.startsWith(QLatin1String("Basic "))) return false;
    // Malformed base64 decodes to an empty array, so no colon is found and the check fails.
    const QByteArray decoded = QByteArray::fromBase64(header.mid(6).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const qsizetype colon = decoded.indexOf(':');
    // Neither side of the first colon may be empty: "id:" and ":secret" fail, "id:s" passes with 2
    // < 3. Further colons belong to the secret.
    return colon > 0 && colon < decoded.size() - 1;
}

Reply browse(const Record& request)
{
    const QString tag = queryValue(request, QStringLiteral("tag"));
    const int offset = qMax(0, number(request, QStringLiteral("offset"), 0));
    // A limit of 100 is cut to 50, and next_offset is computed from the cut value, so a client
    // must continue from next_offset rather than add its own limit.
    const int limit = qBound(1, number(request, QStringLiteral("limit"), 10), 50);
    const int total = findsNothing(tag) ? 0 : WebServiceReplies::browseTotal;
    json results = json::array();
    for (int n = offset; n < qMin(total, offset + limit); ++n) {
        // Numbered by position in the whole list, not in the page, so entries of neighbouring
        // pages stay distinct.
        const QString name = QStringLiteral("art-%1-%2").arg(slug(tag)).arg(n + 1);
        results.push_back({
            {"deviationid", QStringLiteral("%1-%2").arg(slug(tag)).arg(n + 1).toStdString()},
            {"title", QStringLiteral("%1 #%2").arg(tag).arg(n + 1).toStdString()},
            {"is_mature", false},
            {"preview", {{"src", pictureUrl(request, name, 900, 600)}, {"width", 900}, {"height", 600}, {"transparency", false}}},
            {"thumbs", json::array({{{"src", pictureUrl(request, name, 300, 200)}, {"width", 300}, {"height", 200},
                                     {"transparency", false}}})},
        });
    }
    // With 75 in total, offset 60 and limit 10 give more, as 70 < 75; offset 70 returns the last
    // five, has_more false and a null next_offset.
    const bool more = offset + limit < total;
    json page = {{"has_more", more}, {"results", results}};
    page["next_offset"] = more ? json(offset + limit) : json(nullptr);
    return jsonReply(page);
}

Reply tagSearch(const Record& request)
{
    // "Sun" gives "sun", "sunart" and "sunscape".
    const QString word = queryValue(request, QStringLiteral("tag_name")).trimmed().toLower();
    json results = json::array();
    if (!findsNothing(word))
        for (const QString& name : {word, word + QStringLiteral("art"), word + QStringLiteral("scape")})
            results.push_back({{"tag_name", name.toStdString()}});
    return jsonReply({{"results", results}});
}

} // namespace

Reply WebServiceReplies::artCommunity(const Record& request, const QString& endpoint)
{
    const bool token = endpoint == QLatin1String("/oauth2/token");
    const bool tags = endpoint == QLatin1String("/api/v1/oauth2/browse/tags");
    const bool search = endpoint == QLatin1String("/api/v1/oauth2/browse/tags/search");
    // Unknown paths are refused before the method is looked at, so they answer 404 whatever the
    // method.
    if (!token && !tags && !search) return noEndpoint();
    if (request.method != QLatin1String("POST")) return wrongMethod("POST");

    if (token) {
        // Tested before the header, so credentials in the query are refused even when the Basic
        // header is right.
        if (hasQueryKey(request, QStringLiteral("client_secret")) || hasQueryKey(request, QStringLiteral("client_id")))
            return jsonReply({{"error", "invalid_request"}, {"error_description", "Client credentials belong in the request's credentials, not its address."}, {"status", "error"}}, 400);
        if (!hasClientCredentials(request))
            return jsonReply({{"error", "invalid_client"}, {"error_description", "Client authentication failed."}, {"status", "error"}}, 401);
        return jsonReply({{"access_token", accessToken}, {"token_type", "Bearer"}, {"expires_in", 3600}, {"status", "success"}});
    }
    // A token in the query fails the request even beside a valid Bearer header.
    if (hasQueryKey(request, QStringLiteral("access_token")) || !hasBearer(request))
        return jsonReply({{"error", "invalid_token"}, {"error_description", "Expired oAuth2 user token."}, {"status", "error"}}, 401);
    return tags ? browse(request) : tagSearch(request);
}

Reply WebServiceReplies::stockPhotos(const Record& request, const QString& endpoint)
{
    if (endpoint != QLatin1String("/search/photos")) return noEndpoint();
    if (request.method != QLatin1String("GET")) return wrongMethod("GET");
    const QString authorization = request.header(QStringLiteral("authorization"));
    // The key starts at position 10, right after "Client-ID ". Any key that is not blank will do,
    // but the version header must also be exactly "v1".
    if (!authorization.startsWith(QLatin1String("Client-ID ")) || authorization.mid(10).trimmed().isEmpty()
        || request.header(QStringLiteral("accept-version")) != QLatin1String("v1"))
        return jsonReply({{"errors", json::array({"OAuth error: The access token is invalid"})}}, 401);

    const QString query = queryValue(request, QStringLiteral("query"));
    const int page = qMax(1, number(request, QStringLiteral("page"), 1));
    const int perPage = qBound(1, number(request, QStringLiteral("per_page"), 10), 30);
    const int total = findsNothing(query) ? 0 : stockTotal;
    json results = json::array();
    // Pages count from 1. With 30 per page, page 3 covers 60 to 69 and page 4 starts at 90, past
    // the total, so its results are empty.
    for (int n = (page - 1) * perPage; n < qMin(total, page * perPage); ++n) {
        const QString name = QStringLiteral("photo-%1-%2").arg(slug(query)).arg(n + 1);
        // All sizes share one name, hence one seed, and keep the 4:3 shape.
        json urls;
        urls["raw"] = pictureUrl(request, name, 1600, 1200);
        urls["full"] = pictureUrl(request, name, 1600, 1200);
        urls["regular"] = pictureUrl(request, name, 1080, 810);
        urls["small"] = pictureUrl(request, name, 400, 300);
        urls["thumb"] = pictureUrl(request, name, 200, 150);
        urls["small_s3"] = pictureUrl(request, name, 400, 300);
        results.push_back({{"id", name.toStdString()}, {"width", 1600}, {"height", 1200}, {"urls", urls}});
    }
    // Rounds up: (70 + 29) / 30 is 3 pages, and a total of 0 gives 0 pages.
    return jsonReply({{"total", total}, {"total_pages", (total + perPage - 1) / perPage}, {"results", results}});
}

Reply WebServiceReplies::webSearch(const Record& request, const QString& endpoint)
{
    if (endpoint != QLatin1String("/search")) return noEndpoint();
    if (request.method != QLatin1String("GET")) return wrongMethod("GET");
    const QString words = queryValue(request, QStringLiteral("q"));
    QByteArray page = "<!doctype html><html><body><div>)]}'</div>";
    if (!findsNothing(words)) {
        for (int n = 1; n <= webResults; ++n) {
            const QString name = QStringLiteral("web-%1-%2").arg(slug(words)).arg(n);
            const json line = {{"ou", pictureUrl(request, name, 1200, 800)}, {"tu", pictureUrl(request, name, 240, 160)},
                               {"ow", 1200}, {"oh", 800}, {"pt", QStringLiteral("%1 %2").arg(words).arg(n).toStdString()}};
            // Escaping keeps quotes, ampersands and angle brackets in the JSON from being read as
            // markup; a reader must unescape the line before parsing it.
            page += "<div>" + QString::fromStdString(line.dump()).toHtmlEscaped().toUtf8() + "</div>";
        }
    }
    page += "<div>end</div></body></html>";
    Reply reply;
    reply.body = page;
    reply.contentType = "text/html; charset=utf-8";
    return reply;
}

Reply WebServiceReplies::picture(const Record& request, const QString& name)
{
    if (request.method != QLatin1String("GET") && request.method != QLatin1String("HEAD")) return wrongMethod("GET, HEAD");
    if (!name.endsWith(QLatin1String(".png")) || name.contains(QLatin1Char('/'))) return noEndpoint();
    // Clamped so that neither a zero nor a huge size reaches the drawing: w=5 becomes 16, while an
    // unreadable w becomes 400.
    const int width = qBound(16, number(request, QStringLiteral("w"), 400), PictureMaker::maxSide);
    const int height = qBound(16, number(request, QStringLiteral("h"), 300), PictureMaker::maxSide);
    return Reply::png(PictureMaker::drawn(QSize(width, height), PictureMaker::seedFrom({}, name)));
}

} // namespace ornivel::standin

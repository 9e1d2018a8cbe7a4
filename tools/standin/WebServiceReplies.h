#pragma once

#include "tools/standin/StandinRecord.h"
#include "tools/standin/StandinReply.h"

#include <QString>

namespace ornivel::standin {

// The stand-in's web picture services, answered from the request alone (no state):
//
//   art community   POST /oauth2/token?grant_type=client_credentials, HTTP Basic client id and
//                   secret -> accessToken; credentials in the query are refused (400)
//                   POST /api/v1/oauth2/browse/tags?tag=&offset=&limit=, Bearer accessToken
//                     -> a page of `limit` results of browseTotal per tag, has_more and next_offset
//                   POST /api/v1/oauth2/browse/tags/search?tag_name=, Bearer -> three tag names
//   stock photos    GET /search/photos?query=&page=&per_page=, "Authorization: Client-ID <key>" and
//                   "Accept-Version: v1" -> page `page` of stockTotal photos
//   web search      GET /search?...&q= -> an HTML page: a first line, one JSON object per result
//                   (ou, tu, ow, oh), a last line
//   pictures        GET /web-pictures/<name>.png?w=&h= -> a PNG drawn from the name, at that size
//
// The word `emptyWord` finds nothing on every service. A missing or wrong credential answers 401
// with the service's JSON error. Picture addresses point back at the host the request named.
class WebServiceReplies {
public:
    static constexpr char accessToken[] = "standin-access-token";
    static constexpr char emptyWord[] = "nothing";
    static constexpr int browseTotal = 75;
    static constexpr int stockTotal = 70;
    static constexpr int webResults = 12;

    static Reply artCommunity(const Record& request, const QString& endpoint);
    static Reply stockPhotos(const Record& request, const QString& endpoint);
    static Reply webSearch(const Record& request, const QString& endpoint);
    static Reply picture(const Record& request, const QString& name);
};

} // namespace ornivel::standin

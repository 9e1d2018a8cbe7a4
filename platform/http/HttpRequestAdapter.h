#pragma once

#include "platform/core/Result.h"
#include "platform/http/HttpError.h"

class QNetworkRequest;

namespace ornivel {

// A step that may change a request after its body is built and before it is sent (adding a
// credential header, for instance). A failure ends the request with that error.
class HttpRequestAdapter {
public:
    virtual ~HttpRequestAdapter() = default;
    virtual Outcome<HttpError> adapt(QNetworkRequest& request) const = 0;
};

} // namespace ornivel

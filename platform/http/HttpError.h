#pragma once

#include <QString>

namespace ornivel {

// A request that produced no usable HTTP reply, or (kind Status) a reply that a caller refuses
// because of its status code.
struct HttpError {
    enum class Kind {
        InvalidUrl,      // not an absolute http or https URL
        InvalidRequest,  // a header name or value that cannot be sent
        LocalFailure,    // the request could not be prepared (e.g. the temporary file of a large form)
        Connection,      // host not found, refused, dropped, TLS failure, ...
        TimedOut,        // no bytes moved within the time-out, or the reply was not whole by its deadline
        Cancelled,       // cancelled through the session
        TooLarge,        // the reply passed its size cap
        Status,          // an HTTP reply whose status the caller does not accept
        Other,
    };

    Kind kind = Kind::Other;
    int networkCode = 0; // QNetworkReply::NetworkError, when the network layer reported one
    int statusCode = 0;  // HTTP status, when a reply arrived
    QString message;

    static HttpError make(Kind kind, QString message, int statusCode = 0);
    // The error a caller uses for a reply it refuses because of its status.
    static HttpError status(int statusCode);

    QString description() const;

    // Whether the address itself could not be reached: its host was not found, or nothing there
    // took the connection. A connection that was made and then failed is not this.
    bool unreachable() const;
    // Why, said after the address ("it refused the connection"), for an address that could not be
    // reached; the description for any other failure. Every dialog that names the address says this.
    QString reason() const;

    bool operator==(const HttpError&) const = default;
};

} // namespace ornivel

#pragma once

#include "platform/http/HttpError.h"

#include <QString>

namespace ornivel {

// Why the image loader delivered no picture.
struct ImageLoadError {
    enum class Kind {
        UnsupportedUrl, // not http or https with a host, nor a resource of the program
        Network,        // no reply (connection, time-out, size cap); see http
        Status,         // a reply whose status is not 2xx
        NotFound,       // a resource that does not exist
        Decode,         // bytes that no image plugin reads
        Cancelled,      // the image view was given another address first
    };

    Kind kind = Kind::Decode;
    int statusCode = 0;
    HttpError http;
    QString message;

    QString description() const;
    bool operator==(const ImageLoadError&) const = default;
};

} // namespace ornivel

/*
 * Puts a load failure into words, taking the detail from the field that belongs to its kind:
 * message, http or statusCode.
 */
#include "platform/media/ImageLoadError.h"

namespace ornivel {

QString ImageLoadError::description() const
{
    switch (kind) {
    case Kind::UnsupportedUrl: return QStringLiteral("unsupported address: %1").arg(message);
    case Kind::Network: return QStringLiteral("network: %1").arg(http.description());
    case Kind::Status: return QStringLiteral("HTTP status %1").arg(statusCode);
    case Kind::NotFound: return QStringLiteral("no such resource: %1").arg(message);
    case Kind::Decode: return QStringLiteral("not a picture: %1").arg(message);
    case Kind::Cancelled: return QStringLiteral("cancelled");
    }
    // Reached only with a value outside the enum.
    return message;
}

} // namespace ornivel

/*
 * Maps each endpoint to the text that is appended to a base URL. Nothing is put between the two,
 * so each literal carries its own leading slash.
 */
#include "data/network/ApiEndpoint.h"

namespace ornivel {

QString path(ApiEndpoint endpoint)
{
    // Without a default case, a compiler that warns about unhandled enumerators points here when
    // one is added.
    switch (endpoint) {
    case ApiEndpoint::inpaint: return QStringLiteral("/ornivel/ios/edits/inpaint");
    case ApiEndpoint::generations: return QStringLiteral("/ornivel/ios/generations");
    case ApiEndpoint::upscale: return QStringLiteral("/ornivel/ios/upscale");
    case ApiEndpoint::instruct: return QStringLiteral("/ornivel/instruct/ios");
    case ApiEndpoint::generationsImage: return QStringLiteral("/ornivel/ios/generations/image");
    case ApiEndpoint::remix: return QStringLiteral("/ornivel/ios/edits/remix");
    case ApiEndpoint::variations: return QStringLiteral("/ornivel/ios/generations/variations");
    case ApiEndpoint::guided: return QStringLiteral("/ornivel/ios/generations/guided");
    // Lies outside "/ornivel", so GenerationTokenAdapter adds no token to it.
    case ApiEndpoint::facefix: return QStringLiteral("/maintenance/facefix/v1");
    case ApiEndpoint::feedback: return QStringLiteral("/feedback");
    case ApiEndpoint::faceSwap: return QStringLiteral("/ornivel/ios/edits/face_swap");
    }
    Q_UNREACHABLE();
}

} // namespace ornivel

#pragma once

#include <QString>

#include <array>

namespace ornivel {

// The endpoints of the generation and feedback services. The full URL is a base URL followed
// directly by the path: the generation base already ends in "/v1", so face fix reads
// ".../v1/maintenance/facefix/v1"; feedback is joined with the feedback service's own base.
enum class ApiEndpoint {
    inpaint,
    generations,
    upscale,
    instruct,
    generationsImage,
    remix,
    variations,
    guided,
    facefix,
    feedback,
    faceSwap,
};

inline constexpr std::array<ApiEndpoint, 11> allApiEndpoints{
    ApiEndpoint::inpaint,  ApiEndpoint::generations, ApiEndpoint::upscale, ApiEndpoint::instruct,
    ApiEndpoint::generationsImage, ApiEndpoint::remix, ApiEndpoint::variations, ApiEndpoint::guided,
    ApiEndpoint::facefix,  ApiEndpoint::feedback, ApiEndpoint::faceSwap,
};

// The path of an endpoint: starts with "/", never ends with "/".
QString path(ApiEndpoint endpoint);

} // namespace ornivel

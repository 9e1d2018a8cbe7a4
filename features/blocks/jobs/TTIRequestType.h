#pragma once

namespace ornivel {

// The kind of request a text-to-image result screen started last.
enum class TTIRequestType { generateArt, enhanceImage, variate, imageRemix, faceFix };

} // namespace ornivel

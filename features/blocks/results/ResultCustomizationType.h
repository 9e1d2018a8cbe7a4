#pragma once

namespace ornivel {

// The customisations a result picture can carry. Compared and hashed by case.
enum class ResultCustomizationType { upscale, facefix, imageRemix };

} // namespace ornivel

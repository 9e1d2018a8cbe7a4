#pragma once

namespace ornivel {

// How far the photo lab goes after a pick.
enum class PhotoLabOutputType { original, cropped, masked };

} // namespace ornivel

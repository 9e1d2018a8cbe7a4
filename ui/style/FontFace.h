#pragma once

namespace ornivel {

// The four faces of the app's typeface.
enum class FontFace { Regular, Medium, SemiBold, Bold };

} // namespace ornivel

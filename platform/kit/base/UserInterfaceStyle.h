#pragma once

namespace ornivel {

// Light or dark; the raw values are those the app stores for its theme setting.
enum class UserInterfaceStyle { Unspecified = 0, Light = 1, Dark = 2 };

} // namespace ornivel

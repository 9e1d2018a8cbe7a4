#pragma once

#include <QtGlobal>

namespace ornivel {

// The appearance the user picked for the app, kept in the user defaults as its number. A stored
// number that names none of these is read as it is: applied, it follows the system, and the theme
// sheet marks no card for it.
enum class AppTheme : qint64 { system = 0, light = 1, dark = 2 };

} // namespace ornivel

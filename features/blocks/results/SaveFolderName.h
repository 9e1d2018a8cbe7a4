#pragma once

#include <QString>

#include <optional>

namespace ornivel {

// A folder name as typed, for naming an album: trimmed, and none when nothing is left, so that a
// blank name saves into the plain album instead of one called "Ornivel_". The photo library makes
// what is left one safe folder name.
std::optional<QString> saveFolderName(const std::optional<QString>& typed);

} // namespace ornivel

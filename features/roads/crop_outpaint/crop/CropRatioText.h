#pragma once

#include <QString>

#include <optional>

namespace ornivel {

// A crop aspect's "W:H" text as a width / height ratio: W is the first piece before a ":", H the
// last. Each piece must be a whole number text with no white space. Nothing when a piece does
// not parse or the ratio is not finite (a height of 0); 0 or less means a free grid.
std::optional<double> cropRatioFromText(const QString& text);

} // namespace ornivel

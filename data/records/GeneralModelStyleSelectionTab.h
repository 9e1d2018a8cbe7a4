/*
 * Links each picker tab to its text through a lookup table.
 */
#pragma once

#include "data/records/RawValue.h"

#include <array>
#include <utility>

namespace ornivel {

// Tabs of the model and style pickers.
enum class GeneralModelStyleSelectionTab { all, popular, favourites };

template <>
struct RawValues<GeneralModelStyleSelectionTab> {
    // The texts differ in length but each pair stores a character pointer, so all rows share one
    // type and fit one array.
    static constexpr std::array table{
        std::pair{GeneralModelStyleSelectionTab::all, "All"},
        std::pair{GeneralModelStyleSelectionTab::popular, "Popular"},
        std::pair{GeneralModelStyleSelectionTab::favourites, "Favourites"},
    };
};

} // namespace ornivel

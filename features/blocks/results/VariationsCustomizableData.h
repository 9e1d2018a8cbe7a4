#pragma once

#include <QString>

#include <concepts>
#include <optional>

namespace ornivel {

// The settings a variation of a result picture was made with, as the variation flow reads them.
// Its one adopter keeps them as plain fields, so the requirements are stated as a concept rather
// than as virtual getters that would clash with those field names.
template<class T>
concept VariationsCustomizableData = requires(const T& data) {
    { data.prompt } -> std::convertible_to<QString>;
    { data.negativePrompt } -> std::convertible_to<std::optional<QString>>;
    { data.alterationValue } -> std::convertible_to<float>;
};

} // namespace ornivel

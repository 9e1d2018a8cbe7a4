#pragma once

// What a record's header needs to declare its JSON coding, without the full JSON library.
// Sources that read or write JSON include "platform/core/Json.h".

#include "platform/core/JsonError.h"

#include <nlohmann/json_fwd.hpp>

namespace ornivel::json {

using Value = nlohmann::json;

} // namespace ornivel::json

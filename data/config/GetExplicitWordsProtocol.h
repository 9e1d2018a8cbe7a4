#pragma once

#include "data/records/ExplicitData.h"

#include <optional>

namespace ornivel {

// Remote configuration "profanity_list" as the words the prompt check flags; none while there is no
// configuration or the value does not decode. Read synchronously, anew on every call; never fails.
class GetExplicitWordsProtocol {
public:
    virtual ~GetExplicitWordsProtocol() = default;
    virtual std::optional<ExplicitData> execute() const = 0;
};

} // namespace ornivel

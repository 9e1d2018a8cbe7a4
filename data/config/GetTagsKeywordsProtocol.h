#pragma once

#include "data/records/TagsResponse.h"

#include <optional>

namespace ornivel {

// Remote configuration "keywords" as the keyword chips of the prompt; none while there is no
// configuration or the value does not decode. Read synchronously, anew on every call; never fails.
class GetTagsKeywordsProtocol {
public:
    virtual ~GetTagsKeywordsProtocol() = default;
    virtual std::optional<TagsResponse> execute() const = 0;
};

} // namespace ornivel

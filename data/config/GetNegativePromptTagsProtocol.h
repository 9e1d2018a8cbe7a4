#pragma once

#include "data/records/TagsResponse.h"

#include <optional>

namespace ornivel {

// Remote configuration "negative_prompt_tags" as the tag chips of the negative prompt; none while
// there is no configuration or the value does not decode. Read synchronously, anew on every call;
// never fails.
class GetNegativePromptTagsProtocol {
public:
    virtual ~GetNegativePromptTagsProtocol() = default;
    virtual std::optional<TagsResponse> execute() const = 0;
};

} // namespace ornivel

#pragma once

#include "data/records/RandomPromptList.h"

#include <optional>

namespace ornivel {

// Remote configuration "random_prompts" as the random prompts of the prompt box; none while there
// is no configuration or the value does not decode. Read synchronously, anew on every call; never
// fails.
class GetRandomPromptsProtocol {
public:
    virtual ~GetRandomPromptsProtocol() = default;
    virtual std::optional<RandomPromptList> execute() const = 0;
};

} // namespace ornivel

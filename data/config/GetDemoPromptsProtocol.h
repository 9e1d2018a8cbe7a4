#pragma once

#include "data/records/GeneratePrompt.h"

#include <QList>

#include <optional>

namespace ornivel {

// Remote configuration "Prompt_Generator_Demo_images" as the demo pictures of the prompt generator;
// none while there is no configuration or the value does not decode. Read synchronously, anew on
// every call; never fails.
class GetDemoPromptsProtocol {
public:
    virtual ~GetDemoPromptsProtocol() = default;
    virtual std::optional<QList<GeneratePrompt>> execute() const = 0;
};

} // namespace ornivel

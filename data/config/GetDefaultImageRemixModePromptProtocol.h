#pragma once

#include <QString>

namespace ornivel {

// Remote configuration "image_remix_modes_prompt": the header text of the remix mode list; empty
// before any configuration or when the value has no text. Read synchronously, anew on every call;
// never fails.
class GetDefaultImageRemixModePromptProtocol {
public:
    virtual ~GetDefaultImageRemixModePromptProtocol() = default;
    virtual QString execute() const = 0;
};

} // namespace ornivel

#pragma once

#include <QString>

namespace ornivel {

// Remote configuration "default_image_remix_mode": the first control mode of a remix job;
// "scribble" before any configuration or when the value has no text. Read synchronously, anew on
// every call; never fails.
class GetDefaultImageRemixModeProtocol {
public:
    virtual ~GetDefaultImageRemixModeProtocol() = default;
    virtual QString execute() const = 0;
};

} // namespace ornivel

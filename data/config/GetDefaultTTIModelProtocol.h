#pragma once

#include <QtGlobal>

namespace ornivel {

// Remote configuration "default_text_to_image_model": the model id chosen when none was; 1 before
// any configuration. Read synchronously, anew on every call; never fails.
class GetDefaultTTIModelProtocol {
public:
    virtual ~GetDefaultTTIModelProtocol() = default;
    virtual qint64 execute() const = 0;
};

} // namespace ornivel

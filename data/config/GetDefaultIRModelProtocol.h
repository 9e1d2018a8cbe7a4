#pragma once

#include <QtGlobal>

namespace ornivel {

// Remote configuration "default_image_remix_model": the remix model id chosen when none was; 1
// before any configuration. Read synchronously, anew on every call; never fails.
class GetDefaultIRModelProtocol {
public:
    virtual ~GetDefaultIRModelProtocol() = default;
    virtual qint64 execute() const = 0;
};

} // namespace ornivel

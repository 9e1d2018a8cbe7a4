#pragma once

#include <QtGlobal>

namespace ornivel {

// The most pictures one batch upscale takes; 0 means no limit. No remote key sets it.
class GetBatchUpscaleMaxCountProtocol {
public:
    virtual ~GetBatchUpscaleMaxCountProtocol() = default;
    virtual qint64 execute() const = 0;
};

} // namespace ornivel

#pragma once

#include "data/api/GenerationCompletion.h"

#include <QUrl>

namespace ornivel {

// Upscales a batch of pictures in one request: the zip archive of the pictures goes up, the zip
// archive of the upscaled pictures comes back.
class BatchUpscaleAPI {
public:
    virtual ~BatchUpscaleAPI() = default;

    virtual void upscale(const QUrl& zipFileURL, DataCompletion completion) = 0;
};

} // namespace ornivel

#pragma once

#include "data/api/GenerationCompletion.h"

#include <QUrl>

namespace ornivel {

// Upscales a batch of pictures in one request: the zip archive of the pictures goes up, the zip
// archive of the upscaled pictures comes back into the file replyFileURL as it arrives, so a
// reply of any size the disk holds never lies in memory whole; one that file cannot take (a full
// disk) comes back in memory, with why. On failure that file is gone.
class BatchUpscaleAPI {
public:
    virtual ~BatchUpscaleAPI() = default;

    virtual void upscale(const QUrl& zipFileURL, const QUrl& replyFileURL, FileCompletion completion) = 0;
};

} // namespace ornivel

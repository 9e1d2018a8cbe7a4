#pragma once

#include "data/api/GenerationCompletion.h"

#include <QUrl>

namespace ornivel {

// The batch-upscale repository: the archive of the chosen pictures in, the file of the archive of
// the results (never empty) or an error out.
class BatchUpscaleRepo {
public:
    virtual ~BatchUpscaleRepo() = default;

    virtual void upscale(const QUrl& zipFileURL, const QUrl& replyFileURL, FileCompletion completion) = 0;
};

} // namespace ornivel

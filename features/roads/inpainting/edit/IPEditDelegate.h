#pragma once

#include "features/blocks/jobs/InpaintingDetail.h"

#include <QString>

namespace ornivel {

// How the inpainting edit sheet reports to the result screen that opened it.
class IPEditDelegate {
public:
    virtual ~IPEditDelegate() = default;
    virtual void updatePrompt(const QString& prompt) = 0;
    virtual void generateMore(const InpaintingDetail& request) = 0;
    virtual void openPhotoLab(bool newImage) = 0;
    // The sheet closed with a request whose prompt passed the banned-word check: it becomes the
    // job of the next run. Nothing is generated.
    virtual void commitEditedRequest(const InpaintingDetail& request) = 0;
};

} // namespace ornivel

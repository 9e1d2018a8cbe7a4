#pragma once

#include "data/records/IPSingleRequest.h"
#include "platform/core/Image.h"

#include <optional>

namespace ornivel {

// What the generation repository needs of an inpainting job: its picture and painted mask,
// prepared before anything is sent, and the request record it turns into. The prompt may be
// empty. The job record of the inpainting feature is one.
class InpaintingJob {
public:
    virtual ~InpaintingJob() = default;

    virtual std::optional<Image> jobImage() const = 0;
    virtual std::optional<Image> jobMask() const = 0;
    virtual IPSingleRequest makeInpaintRequest() const = 0;

    bool operator==(const InpaintingJob&) const = default;

protected:
    InpaintingJob() = default;
    InpaintingJob(const InpaintingJob&) = default;
    InpaintingJob& operator=(const InpaintingJob&) = default;
};

} // namespace ornivel

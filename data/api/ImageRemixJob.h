#pragma once

#include "data/records/IRSingleRequest.h"
#include "platform/core/Image.h"

#include <QString>

#include <optional>

namespace ornivel {

// What the generation repository needs of a remix job: its prompt and picture, checked and
// prepared before anything is sent, and the request record it turns into. The job record of the
// remix feature is one.
class ImageRemixJob {
public:
    virtual ~ImageRemixJob() = default;

    virtual QString jobPrompt() const = 0;
    virtual std::optional<Image> jobImage() const = 0;
    virtual IRSingleRequest makeRemixRequest() const = 0;

    bool operator==(const ImageRemixJob&) const = default;

protected:
    ImageRemixJob() = default;
    ImageRemixJob(const ImageRemixJob&) = default;
    ImageRemixJob& operator=(const ImageRemixJob&) = default;
};

} // namespace ornivel

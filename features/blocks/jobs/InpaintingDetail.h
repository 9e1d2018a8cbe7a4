#pragma once

#include "data/api/InpaintingJob.h"
#include "data/records/IPSingleRequest.h"
#include "platform/core/Image.h"

#include <QString>

#include <optional>

namespace ornivel {

// The settings of one inpainting (generative fill) job: the picture, its painted mask, the prompt
// and the advanced settings. A plain value; the member defaults are those of a new input screen.
struct InpaintingDetail : InpaintingJob {
    qint64 model_version = 1;
    QString prompt; // may stay empty
    std::optional<Image> originalImage; // as picked, before cropping; never sent
    std::optional<Image> image;         // the picture to fill
    std::optional<Image> mask;          // painted where the picture is to be filled
    std::optional<quint64> seed;
    std::optional<QString> negative_prompt;
    float cfg = 9.5f;
    bool isFixedSeed = false;

    // The inpainting request: everything copied, except that an empty prompt is left out.
    IPSingleRequest makeInpaintRequest() const override;

    std::optional<Image> jobImage() const override { return image; }
    std::optional<Image> jobMask() const override { return mask; }

    bool operator==(const InpaintingDetail&) const = default;
};

} // namespace ornivel

/*
 * Builds the inpainting request from a job's fields, leaving behind the picture as picked and the
 * fixed-seed switch.
 */
#include "features/blocks/jobs/InpaintingDetail.h"

namespace ornivel {

IPSingleRequest InpaintingDetail::makeInpaintRequest() const
{
    IPSingleRequest request;
    request.model_version = model_version;
    if (!prompt.isEmpty()) request.prompt = prompt;
    request.image = image;
    request.mask = mask;
    request.seed = seed;
    request.negative_prompt = negative_prompt;
    request.cfg = cfg;
    return request;
}

} // namespace ornivel

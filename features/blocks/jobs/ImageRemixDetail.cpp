/*
 * Starts a remix job from the remote default control mode and turns a job's fields into its
 * request, resolving style and model through the remote catalogues.
 */
#include "features/blocks/jobs/ImageRemixDetail.h"

#include "data/api/CatalogueLookup.h"

namespace ornivel {

ImageRemixDetail ImageRemixDetail::init(const RemoteConfigReaders& readers)
{
    ImageRemixDetail detail;
    detail.control = readers.defaultImageRemixMode();
    return detail;
}

IRSingleRequest ImageRemixDetail::makeRemixRequest(const RemoteConfigReaders& readers) const
{
    IRSingleRequest request;
    request.model_version = model_version;
    request.image = image;
    request.strength = strength;
    // The style only contributes text to the prompt; the request's style_id is filled from
    // modelIdentifier, and the detail's own style_id is not read.
    const auto style = CatalogueLookup::style(readers.irStyles(), styleIdentifierId);
    request.prompt = CatalogueLookup::withStyleTexts(prompt, style);
    request.style_id = CatalogueLookup::serviceModelId(readers.irModels(), modelIdentifier);
    request.control = control;
    request.seed = seed;
    request.negative_prompt = negative_prompt;
    request.cfg = cfg;
    return request;
}

} // namespace ornivel

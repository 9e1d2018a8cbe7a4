/*
 * Builds a complete set of request parameters from a detail whose fields may each be absent, using
 * a fixed default for each gap.
 */
#include "features/blocks/results/VariationDetail.h"

namespace ornivel {

VariateApiParameters VariationDetail::makeApiParameters() const
{
    VariateApiParameters parameters;
    parameters.styleId = styleId.value_or(27);
    parameters.prompt = prompt.value_or(QString());
    parameters.steps = steps.value_or(20);
    parameters.negativePrompt = negativePrompt.value_or(QString());
    parameters.cfg = cfg.value_or(9.5f);
    // Only an absent value takes the default: a strength of 0 stays 0.
    parameters.strength = strength.value_or(0.7f);
    parameters.promptProcessed = false;
    return parameters;
}

} // namespace ornivel

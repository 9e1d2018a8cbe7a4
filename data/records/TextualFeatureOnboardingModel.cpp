/*
 * Converts an onboarding tip to and from a JSON object, with the same three keys for reading and
 * writing.
 */
#include "data/records/TextualFeatureOnboardingModel.h"

#include "platform/core/Json.h"

namespace ornivel {

Result<TextualFeatureOnboardingModel, json::Error> TextualFeatureOnboardingModel::fromJson(const json::Value& value)
{
    json::Reader r(value);
    TextualFeatureOnboardingModel record;
    r.optional("feature_id", record.featureId);
    r.optional("description", record.description);
    // Stays an optional, so absent and false remain distinct in the record; treating absent as
    // false is left to the code that uses it.
    r.optional("enable_onboarding", record.enableOnboarding);
    return r.result(std::move(record));
}

json::Value TextualFeatureOnboardingModel::toJson() const
{
    return json::Writer()
        .setIfPresent("feature_id", featureId)
        .setIfPresent("description", description)
        .setIfPresent("enable_onboarding", enableOnboarding)
        .object();
}

} // namespace ornivel

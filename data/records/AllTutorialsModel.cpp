/*
 * Turns a tutorial group into a JSON object and back. Both directions must use the same keys, or a
 * group written here would not read back.
 */
#include "data/records/AllTutorialsModel.h"

#include "platform/core/Json.h"

namespace ornivel {

Result<AllTutorialsModel, json::Error> AllTutorialsModel::fromJson(const json::Value& value)
{
    json::Reader r(value);
    AllTutorialsModel record;
    r.optional("featureName", record.featureName);
    // The key is shorter than the field's name and must match the one in toJson.
    r.optional("featureDesc", record.featureDescription);
    r.required("tutorials", record.tutorials);
    return r.result(std::move(record));
}

json::Value AllTutorialsModel::toJson() const
{
    return json::Writer()
        .setIfPresent("featureName", featureName)
        .setIfPresent("featureDesc", featureDescription)
        .set("tutorials", tutorials)
        .object();
}

} // namespace ornivel

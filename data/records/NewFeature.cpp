/*
 * Converts a what's-new entry to and from a JSON object. The keys are in snake case and the
 * members in camel case, so the pairs are spelled out in both methods and have to agree.
 */
#include "data/records/NewFeature.h"

#include "platform/core/Json.h"

namespace ornivel {

Result<NewFeature, json::Error> NewFeature::fromJson(const json::Value& value)
{
    json::Reader r(value);
    NewFeature record;
    r.optional("feature_title", record.featureTitle);
    r.optional("description", record.description);
    r.optional("version", record.version);
    // Kept as text and not parsed. The day comes first in it, so comparing two of these texts does
    // not give their order in time.
    r.optional("upload_date", record.uploadDate);
    r.optional("video_path", record.videoPath);
    r.optional("thumbnail", record.thumbnail);
    r.optional("enable_upon_app_open", record.enableUponAppOpen);
    return r.result(std::move(record));
}

json::Value NewFeature::toJson() const
{
    return json::Writer()
        .setIfPresent("feature_title", featureTitle)
        .setIfPresent("description", description)
        .setIfPresent("version", version)
        .setIfPresent("upload_date", uploadDate)
        .setIfPresent("video_path", videoPath)
        .setIfPresent("thumbnail", thumbnail)
        .setIfPresent("enable_upon_app_open", enableUponAppOpen)
        .object();
}

} // namespace ornivel

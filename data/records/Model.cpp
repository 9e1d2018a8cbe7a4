/*
 * Converts a catalogue model to and from a JSON object. Reading fills a fresh record field by
 * field and ends in one result; writing passes the same ten keys to the writer.
 */
#include "data/records/Model.h"

#include "platform/core/Json.h"

namespace ornivel {

Result<Model, json::Error> Model::fromJson(const json::Value& value)
{
    json::Reader r(value);
    Model record;
    r.optional("id", record.id);
    r.optional("model_id", record.model_id);
    r.optional("name", record.name);
    r.optional("thumb", record.thumb);
    // For this and the next two switches the key differs from the member name, so a rename on one
    // side must leave the key alone.
    r.optional("hdr_toggle", record.isHdrEnabled);
    r.optional("steps_slider", record.isStepsSliderEnabled);
    r.optional("unclip", record.isUnclipEnabled);
    r.optional("variateEnabled", record.variateEnabled);
    r.optional("isPopular", record.isPopular);
    r.optional("loadingtimer", record.loadingTimer);
    return r.result(std::move(record));
}

// Comparing a model with its re-read copy by == does not test this method, since equality looks at
// the id alone.
json::Value Model::toJson() const
{
    return json::Writer()
        .setIfPresent("id", id)
        .setIfPresent("model_id", model_id)
        .setIfPresent("name", name)
        .setIfPresent("thumb", thumb)
        .setIfPresent("hdr_toggle", isHdrEnabled)
        .setIfPresent("steps_slider", isStepsSliderEnabled)
        .setIfPresent("unclip", isUnclipEnabled)
        .setIfPresent("variateEnabled", variateEnabled)
        .setIfPresent("isPopular", isPopular)
        .setIfPresent("loadingtimer", loadingTimer)
        .object();
}

} // namespace ornivel

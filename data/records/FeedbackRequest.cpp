/*
 * Converts a rating to and from JSON. The kind of job, model version, prompt and rating are
 * required; the reason, the job's settings and the picture size are not.
 */
#include "data/records/FeedbackRequest.h"

#include "platform/core/Json.h"

namespace ornivel {

Result<FeedbackRequest, json::Error> FeedbackRequest::fromJson(const json::Value& value)
{
    json::Reader r(value);
    FeedbackRequest record;
    // This and feedbackType are read as plain text and are not compared here with the raw values
    // they are meant to hold.
    r.required("type", record.type);
    r.required("modelVersion", record.modelVersion);
    r.required("prompt", record.prompt);
    r.required("feedbackType", record.feedbackType);
    r.optional("feedbackText", record.feedbackText);
    r.optional("seed", record.seed);
    r.optional("cfgScale", record.cfgScale);
    r.optional("stepScale", record.stepScale);
    r.optional("styleId", record.styleId);
    r.optional("height", record.height);
    r.optional("width", record.width);
    return r.result(std::move(record));
}

json::Value FeedbackRequest::toJson() const
{
    // The first four keys are written whatever they hold, so a request whose prompt was not filled
    // in still carries the key. Height and width appear only once the size has been added.
    return json::Writer()
        .set("type", type)
        .set("modelVersion", modelVersion)
        .set("prompt", prompt)
        .set("feedbackType", feedbackType)
        .setIfPresent("feedbackText", feedbackText)
        .setIfPresent("seed", seed)
        .setIfPresent("cfgScale", cfgScale)
        .setIfPresent("stepScale", stepScale)
        .setIfPresent("styleId", styleId)
        .setIfPresent("height", height)
        .setIfPresent("width", width)
        .object();
}

} // namespace ornivel

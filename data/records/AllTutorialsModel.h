#pragma once

#include "data/records/Tutorials.h"
#include "platform/core/JsonFwd.h"
#include "platform/core/Result.h"

#include <QList>
#include <QString>

#include <optional>

namespace ornivel {

// The tutorial videos of one feature. The list of videos is required: a group without one
// fails to decode, and with it the whole list of groups.
struct AllTutorialsModel {
    std::optional<QString> featureName;
    std::optional<QString> featureDescription; // key "featureDesc"
    QList<Tutorials> tutorials; // in playing order

    static Result<AllTutorialsModel, json::Error> fromJson(const json::Value& value);
    json::Value toJson() const;

    bool operator==(const AllTutorialsModel&) const = default;
};

} // namespace ornivel

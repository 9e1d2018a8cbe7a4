#pragma once

#include "data/records/Model.h"

#include <QList>

#include <optional>

namespace ornivel {

// Remote configuration "text_to_image_separated_models" as a list of models; none while there is
// no configuration or the value does not decode. Read synchronously, anew on every call; never
// fails.
class GetTTIModelsProtocol {
public:
    virtual ~GetTTIModelsProtocol() = default;
    virtual std::optional<QList<Model>> execute() const = 0;
};

} // namespace ornivel

#pragma once

#include "data/records/Model.h"
#include "data/records/Style.h"

#include <optional>

namespace ornivel {

// The remix model and style of a job in the remote catalogues, read afresh on each look-up.
class RemixCatalogue {
public:
    // A style is found only by a present identifier.
    static std::optional<Style> style(std::optional<qint64> styleIdentifierId);
    // A model without id matches a job without model identifier.
    static std::optional<Model> model(std::optional<qint64> modelIdentifier);
};

} // namespace ornivel

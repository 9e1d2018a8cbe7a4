#pragma once

#include "data/records/Model.h"
#include "data/records/Style.h"

#include <QList>
#include <QString>

#include <optional>

namespace ornivel {

// How a job's chosen catalogue entries become request values. Jobs keep the catalogue ids of the
// chosen style and model; the request carries the style's prompt texts and the model's service id.
class CatalogueLookup {
public:
    // The first style whose id is the given one; none when the id is absent or nothing matches.
    static std::optional<Style> style(const QList<Style>& styles, std::optional<qint64> styleIdentifierId);

    // The service id (model_id) of the first model whose id equals the identifier; a model without
    // an id matches an absent identifier. None when nothing matches or the model has no model_id.
    static std::optional<qint64> serviceModelId(const QList<Model>& models, std::optional<qint64> modelIdentifier);

    // The prompt followed directly, without a separator, by the style's init_prompt and then its
    // init_neg_prompt, each when present. Both go into the prompt, the negative text included.
    static QString withStyleTexts(QString prompt, const std::optional<Style>& style);
};

} // namespace ornivel

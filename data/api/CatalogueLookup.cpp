/*
 * Finds the first match in a catalogue list by a linear search, giving a copied value or none, and
 * appends a style's texts to a prompt.
 */
#include "data/api/CatalogueLookup.h"

#include <algorithm>

namespace ornivel {

std::optional<Style> CatalogueLookup::style(const QList<Style>& styles, std::optional<qint64> styleIdentifierId)
{
    // Must come before the search, whose lambda dereferences the optional.
    if (!styleIdentifierId) return std::nullopt;
    const auto found = std::find_if(styles.begin(), styles.end(),
                                    [&](const Style& style) { return style.id == *styleIdentifierId; });
    if (found == styles.end()) return std::nullopt;
    return *found;
}

std::optional<qint64> CatalogueLookup::serviceModelId(const QList<Model>& models,
                                                      std::optional<qint64> modelIdentifier)
{
    const auto found = std::find_if(models.begin(), models.end(),
                                    [&](const Model& model) { return model.id == modelIdentifier; });
    if (found == models.end()) return std::nullopt;
    return found->model_id;
}

QString CatalogueLookup::withStyleTexts(QString prompt, const std::optional<Style>& style)
{
    if (!style) return prompt;
    // Any separator has to be part of the style's texts: "cat" with ", oil" and ", blur" becomes
    // "cat, oil, blur", while "cat" with "oil" becomes "catoil".
    if (style->init_prompt) prompt += *style->init_prompt;
    if (style->init_neg_prompt) prompt += *style->init_neg_prompt;
    return prompt;
}

} // namespace ornivel

/*
 * Picks an entry by asking a draw function for an index, which a caller may replace, and checks
 * the answer before using it.
 */
#include "features/blocks/prompt/RandomPromptChooser.h"

#include <QRandomGenerator>

namespace ornivel {

std::optional<QString> RandomPromptChooser::choose(const std::optional<RandomPromptList>& list, const Draw& draw)
{
    if (!list || !list->paragraphs || list->paragraphs->isEmpty()) return std::nullopt;
    const auto& paragraphs = *list->paragraphs;
    // The list is not empty here, so the draw gets a count of at least 1.
    const qsizetype index = draw(paragraphs.size());
    if (index < 0 || index >= paragraphs.size()) return std::nullopt;
    return paragraphs.at(index).text;
}

RandomPromptChooser::Draw RandomPromptChooser::systemDraw()
{
    return [](qsizetype count) { return qsizetype(QRandomGenerator::system()->bounded(quint64(count))); };
}

} // namespace ornivel

#pragma once

#include "data/records/RandomPromptList.h"

#include <QString>

#include <functional>
#include <optional>

namespace ornivel {

// One entry of the random-prompt list, drawn uniformly with no memory of earlier draws. None for
// no list, no or empty paragraphs, or a drawn entry without text (no second draw then). The text
// comes as it stands, an empty one included.
class RandomPromptChooser {
public:
    // Gives an index in [0, count).
    using Draw = std::function<qsizetype(qsizetype count)>;

    static std::optional<QString> choose(const std::optional<RandomPromptList>& list, const Draw& draw = systemDraw());
    static Draw systemDraw();
};

} // namespace ornivel

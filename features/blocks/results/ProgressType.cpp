/*
 * Builds the default status script of each progress kind.
 */
#include "features/blocks/results/ProgressType.h"

namespace ornivel {

std::map<ProgressType, QStringList> defaultProgressStatusDict()
{
    // Texts within a list must differ, since the screen finds its place by the text on show. A
    // list of four, as for FaceFix, runs the bar past 1, which is drawn full.
    return {
        {ProgressType::Enhance,
         {QStringLiteral("Adding more details.."), QStringLiteral("Enhancing photo resolution…"),
          QStringLiteral("Improving Image quality…")}},
        {ProgressType::Generate,
         {QStringLiteral("AI is analysing prompt.."), QStringLiteral("Generating image from the prompt..."),
          QStringLiteral("Almost there...")}},
        {ProgressType::FaceFix,
         {QStringLiteral("Detecting face in the image..."), QStringLiteral("Face detected! Beginning processing..."),
          QStringLiteral("Analyzing facial features..."), QStringLiteral("Applying fixes to the face...")}},
    };
}

} // namespace ornivel

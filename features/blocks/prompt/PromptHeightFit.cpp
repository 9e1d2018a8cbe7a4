/*
 * Works out a height from the given measurements alone, keeping no state.
 */
#include "features/blocks/prompt/PromptHeightFit.h"

#include <algorithm>

namespace ornivel {

double PromptHeightFit::bounded(double contentHeight, double minimumHeight, double maximumHeight)
{
    // std::clamp needs ordered bounds, so a maximum below the minimum gives way to the minimum.
    return std::clamp(contentHeight, minimumHeight, std::max(minimumHeight, maximumHeight));
}

PromptHeightFit::Output PromptHeightFit::fit(const Input& in)
{
    // Screen 800, keyboard 500, top 60 and current 120 leave room at -15, so the height drops to
    // 105 unless the minimum is larger.
    const double room = in.screenHeight - in.keyboardHeight - (in.textViewTop + in.currentHeight) - kBottomReserve;
    if (room > 0) return {bounded(in.contentHeight, in.minimumHeight, in.maximumHeight), false};
    return {std::max(in.minimumHeight, in.currentHeight + room), true};
}

} // namespace ornivel

#pragma once

#include "features/blocks/prompt/history/PromptHistoryRows.h"
#include "platform/reactive/Published.h"

namespace ornivel {

// The entries the prompt-history sheet lists, read as its rows show; the screen fills it.
class PromptHistoryViewModel {
public:
    Published<PromptHistoryRows> allPrompts;
};

} // namespace ornivel

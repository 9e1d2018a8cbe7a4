#pragma once

#include "data/storage/NegativePromptData.h"

namespace ornivel {

class ViewController;

// What the negative-prompt history reports for a picked entry, while it is still shown.
class NegativePromptHistoryVCDelegate {
public:
    virtual ~NegativePromptHistoryVCDelegate() = default;
    virtual void didSelectNegativePrompt(const NegativePromptData& prompt, ViewController* from) = 0;
};

} // namespace ornivel

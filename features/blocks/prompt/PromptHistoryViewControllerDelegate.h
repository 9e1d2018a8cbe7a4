#pragma once

#include "data/storage/PromptData.h"

namespace ornivel {

class ViewController;

// What the prompt-history sheet reports once per picked entry, after it has gone.
class PromptHistoryViewControllerDelegate {
public:
    virtual ~PromptHistoryViewControllerDelegate() = default;
    virtual void didSelectPrompt(const PromptData& prompt, ViewController* from) = 0;
};

} // namespace ornivel

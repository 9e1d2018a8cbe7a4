#pragma once

namespace ornivel {

class ViewController;

// The analytics events of the prompt box, each logged once a run, named by the screen that holds
// the box; a screen without such an event logs nothing.
class PromptBoxEvents {
public:
    static void logRandomPrompt(const ViewController* host);
    static void logPromptHistory(const ViewController* host);
};

} // namespace ornivel

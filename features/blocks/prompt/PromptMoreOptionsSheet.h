#pragma once

#include <functional>
#include <memory>

namespace ornivel {

class AlertController;

// The prompt box's "More Options": an action sheet offering the prompt history, and Cancel.
class PromptMoreOptionsSheet {
public:
    // promptHistory runs when "Prompt History" is chosen.
    static std::shared_ptr<AlertController> make(std::function<void()> promptHistory);
};

} // namespace ornivel

#pragma once

#include "platform/core/Image.h"
#include "platform/reactive/Published.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace ornivel {

class GeneratePromptUsingImageProtocol;

// Sends one picture for a prompt; the outcome arrives in prompt or error (the failure's text).
// Neither is ever cleared, so a second request publishes again. Main thread only.
class GeneratePromptViewModel : public QObject {
    Q_OBJECT
public:
    explicit GeneratePromptViewModel(std::shared_ptr<GeneratePromptUsingImageProtocol> generatePrompt);

    Published<std::optional<QString>> prompt;
    Published<std::optional<QString>> error;
    const std::shared_ptr<GeneratePromptUsingImageProtocol> generatePrompt;

    virtual void requestPrompt(const Image& image);
};

} // namespace ornivel

#pragma once

#include "data/network/OrnivelError.h"
#include "platform/core/Image.h"
#include "platform/reactive/Published.h"

#include <QObject>
#include <QString>

#include <functional>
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
    // Ends the request under way, if one is: its reply is dropped and cancelUploads is called.
    void cancelPrompt();
    bool isRequesting() const { return m_requesting; }
    // The failure error was published for, set before it is: the screen names the settings file
    // for one of its faults.
    const std::optional<OrnivelError>& failure() const { return m_failure; }
    // Cancels the transport's uploads, where the request travels; set by the screen.
    std::function<void()> cancelUploads;

private:
    quint64 m_request = 0;
    bool m_requesting = false;
    std::optional<OrnivelError> m_failure;
};

} // namespace ornivel

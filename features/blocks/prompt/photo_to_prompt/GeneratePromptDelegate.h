#pragma once

#include <QString>

namespace ornivel {

// Adopted by the input screens that open the prompt generator: the prompt the user chose to paste
// (empty when there was none).
class GeneratePromptDelegate {
public:
    virtual ~GeneratePromptDelegate() = default;
    virtual void didGeneratePrompt(const QString& prompt) = 0;
};

} // namespace ornivel

#pragma once

#include <QString>

namespace ornivel {

class GeneratePromptDelegate;

// What an input screen sets on the prompt generator it made by identifier (storyboard "Main",
// "GeneratePromptViewController") before pushing it.
class PromptGeneratorConfigurable {
public:
    static inline const QString kStoryboard = QStringLiteral("Main");
    static inline const QString kIdentifier = QStringLiteral("GeneratePromptViewController");

    virtual ~PromptGeneratorConfigurable() = default;
    // Held weakly.
    virtual void setDelegate(GeneratePromptDelegate* delegate) = 0;
};

} // namespace ornivel

#pragma once

#include <QString>

namespace ornivel {

class PromptHistoryViewControllerDelegate;

// What an opener sets on the prompt-history sheet it made by identifier.
class PromptHistoryPicking {
public:
    static inline const QString kStoryboard = QStringLiteral("PromptHistory");
    static inline const QString kIdentifier = QStringLiteral("PromptHistoryViewController");

    virtual ~PromptHistoryPicking() = default;
    // Held weakly.
    virtual void setPromptHistoryDelegate(PromptHistoryViewControllerDelegate* delegate) = 0;
};

} // namespace ornivel

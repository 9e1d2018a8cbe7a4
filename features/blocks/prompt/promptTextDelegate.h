#pragma once

#include <QString>
#include <QStringList>

namespace ornivel {

class PromptCustomTextView;

// The host of a prompt box. Every host answers every requirement; one it has no use for does
// nothing. Requirements are listed in the order hosts rely on.
class promptTextDelegate {
public:
    virtual ~promptTextDelegate() = default;

    virtual void promptTextInLimit(bool inLimit) = 0;
    virtual void promptTextDidChange(const QString& text) = 0;
    virtual void promptTextCleared() = 0;
    virtual void openPromptGenerator() = 0;
    virtual void keywordsDidChange(const QStringList& keywords) = 0;
    virtual void randomPromptApplied() = 0;
    virtual void promptViewHeightDidChange(PromptCustomTextView* view) = 0;
    virtual void promptEditingDidEnd(PromptCustomTextView* view, const QString& text) = 0;
    virtual void promptEditingDidChange(bool isEditing) = 0;
};

} // namespace ornivel

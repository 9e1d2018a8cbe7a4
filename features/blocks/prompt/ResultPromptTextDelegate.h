#pragma once

#include <QString>

namespace ornivel {

// What the result prompt view reports to the screen that placed it.
class ResultPromptTextDelegate {
public:
    virtual ~ResultPromptTextDelegate() = default;
    virtual void promptTextInLimit(bool inLimit) = 0;
    virtual void promptTextDidChange(const QString& text) = 0;
    virtual void promptTextCleared() = 0;
};

} // namespace ornivel

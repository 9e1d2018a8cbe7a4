#pragma once

#include <QString>

namespace ornivel {

// The processing screen's way back to the generator home: the prompt to paste.
class pgDelegate {
public:
    virtual ~pgDelegate() = default;
    virtual void pastePrompt(const QString& prompt) = 0;
};

} // namespace ornivel

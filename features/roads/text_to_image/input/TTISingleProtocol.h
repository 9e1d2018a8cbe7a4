#pragma once

#include <QString>

namespace ornivel {

class TTISingleViewController;
struct Model;

// What the text-to-image input tells the screen that embeds it (the home tab, the result screen).
class TTISingleProtocol {
public:
    virtual ~TTISingleProtocol() = default;
    virtual void generateAvailabilityChanged(bool enabled) = 0;
    virtual void randomPromptApplied() = 0;
    virtual void promptViewHeightDidChange() = 0;
    virtual void promptTextDidChange(const QString& text) = 0;
    // Sent on the generate tap, before any check.
    virtual void didTapGenerate(TTISingleViewController* screen) = 0;
    virtual void didSelectModel(TTISingleViewController* screen, const Model& model) = 0;
};

} // namespace ornivel

#pragma once

#include <QString>

namespace ornivel {

class DialogViewController;

// The owner of a shared dialog: told which button was tapped; it decides what happens next.
class dialogDelegate {
public:
    virtual ~dialogDelegate() = default;

    // The dialog stays on screen; the owner dismisses it.
    virtual void didTapPrimary(DialogViewController& dialog) = 0;
    // text: the body the dialog shows, empty when none.
    virtual void didTapSecondary(DialogViewController& dialog, const QString& text) = 0;
    // The dialog has already dismissed itself.
    virtual void didClose(DialogViewController& dialog) = 0;
};

} // namespace ornivel

#pragma once

#include "ui/dialogs/MessageBarViewController.h"

#include <memory>

namespace ornivel {

class ViewController;

// The message bar a screen has on show, one at a time. A new message takes the place of the one
// showing: that one fades out (0.16 s) and goes, then the new one comes in for its own time. A
// message asked for while a bar fades out replaces the one waiting, so the latest one shows.
// Main thread only; the owner keeps it as long as its screen.
class ActiveMessageBar {
public:
    ActiveMessageBar();
    ~ActiveMessageBar();
    ActiveMessageBar(const ActiveMessageBar&) = delete;
    ActiveMessageBar& operator=(const ActiveMessageBar&) = delete;

    void show(ViewController& on, const MessageBarViewController::Configuration& configuration, double duration);
    // The bar on show or fading out for the next one; none once its time is up.
    MessageBarViewController* current() const;

private:
    struct State;
    static void showWaiting(const std::shared_ptr<State>& state);

    std::shared_ptr<State> m_state;
};

} // namespace ornivel

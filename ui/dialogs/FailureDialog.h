#pragma once

#include "ui/dialogs/DialogType.h"

#include <QString>

#include <optional>

namespace ornivel {

class OrnivelError;

// The dialog a failure of the settings or the network is said in, the same on every screen that
// sends to a service: a setting a service refused (SettingsProblem, naming the file and the key),
// an address of the settings that cannot be reached while the network is up (the network dialog,
// naming the address, the key and the file), a network that is down (the network dialog's own
// words). What a service answered (its text, a refused prompt, a reply that was no result) each
// screen says in its own way.
struct FailureDialog {
    DialogType type;
    std::optional<QString> message; // the custom message it is shown with

    // None for a failure that is neither the settings' nor the network's. Main thread only.
    static std::optional<FailureDialog> of(const OrnivelError& error);
};

} // namespace ornivel

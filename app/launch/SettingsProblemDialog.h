#pragma once

#include "ui/dialogs/DialogContent.h"

#include <functional>
#include <memory>

namespace ornivel {

class DialogViewController;
class ViewController;
struct SettingsReport;

// When the settings file, not the network, keeps the app from its services: one dialog that
// names the file and lists its problems, shown in place of the network dialog. Its buttons quit
// (to correct the file) or go on without the services.
class SettingsProblemDialog {
public:
    // Problems beyond these are counted, not listed; the console has them all.
    static constexpr int kProblemsListed = 8;

    // Whether the settings read at start keep the app from its services.
    static bool applies();
    static DialogContent content(const SettingsReport& report);

    // Presents the dialog filled from the shared report, from a screen that may present now.
    static void show(ViewController& presenter, const std::shared_ptr<DialogViewController>& dialog);

    // What the "Quit" button does: ends the app, unless a test put something else in its place.
    static void quit();
    static void setQuitHandler(std::function<void()> handler);
};

} // namespace ornivel

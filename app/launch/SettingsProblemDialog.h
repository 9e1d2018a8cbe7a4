#pragma once

#include "ui/dialogs/DialogContent.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace ornivel {

class DialogViewController;
class ViewController;

// When the settings file, not the network, keeps the app from its services: one dialog that
// names the file and lists its problems, shown in place of the network dialog. Its buttons quit
// (to correct the file) or go on without the services.
class SettingsProblemDialog {
public:
    // Whether the settings read at start keep the app from its services: the file's own problems,
    // or the configuration's address refusing this client (401, 403) while the network is up.
    static bool applies();
    static DialogContent content(const QString& path, const QStringList& problems);

    // The network dialog's message when the network is up but the configuration's address could
    // not be reached: the address, the key and the file it came from, and why. None otherwise,
    // leaving the network dialog its own texts.
    static std::optional<QString> unreachableMessage();

    // Presents the dialog filled from the shared report, from a screen that may present now.
    static void show(ViewController& presenter, const std::shared_ptr<DialogViewController>& dialog);

    // What the "Quit" button does: ends the app, unless a test put something else in its place.
    static void quit();
    static void setQuitHandler(std::function<void()> handler);
};

} // namespace ornivel

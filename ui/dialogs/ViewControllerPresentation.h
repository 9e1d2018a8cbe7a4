#pragma once

#include "ui/dialogs/DialogType.h"

#include <QString>

#include <memory>
#include <optional>

namespace ornivel {

class DialogViewController;
class ViewController;

// How screens put the shared dialog and the processing-progress screen on top of themselves, and
// which controller is on top. A screen presents only while it (or its parent) is the top-most
// controller; a call from a covered screen does nothing.

// From the key window's root, through everything presented, then into the screen a navigation
// controller shows or a tab-bar controller has selected. None without key window or root, or
// when a container shows nothing.
ViewController* topMostViewController();
// The root's visible screen when the root is a navigation controller; otherwise the last of the
// controllers presented from the root (the root when nothing is).
ViewController* visibleViewController();

// Whether self may present now: it or its parent is the top-most controller, or there is none and
// self has no parent.
bool isTopMostForPresenting(const ViewController& self);

// Shows the dialog filled for the type. A progress screen that self presents is dismissed first,
// so that a dialog never stands over it. A custom message (the service's error text) selects the
// dialog's texts. Nothing happens without a dialog or from a covered screen.
void showDialog(ViewController& self, const std::shared_ptr<DialogViewController>& dialog, DialogType type,
                const std::optional<QString>& customMessage = std::nullopt);

// Presents the processing-progress screen (dismissing it first should it still be up), faded in
// over the full screen.
void presentProgress(ViewController& self, const std::shared_ptr<ViewController>& progress);

} // namespace ornivel

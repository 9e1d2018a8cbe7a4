#pragma once

#include "ui/dialogs/DialogContent.h"

#include <optional>

namespace ornivel {

// The kinds of the shared dialog, in declaration order.
enum class DialogType {
    DiscardResult,
    DiscardChanges,
    DiscardProcessing,
    ProcessingFailed,
    NoInternetConnection,
    ExplicitWords,
    FaceNotDetected,
    MultipleFaceDetected,
    FaceNotDetectedEdit,
    Custom,
    SettingsProblem, // a service refused what the settings file gave; its message names the file and the key
};

// The texts of a kind, translated through the "Localizable" table (each English text is its own
// key); the two buttons of Custom are fixed texts. Every kind has a title; the message of Custom and
// SettingsProblem is the custom message they are shown with.
DialogContent content(DialogType type);

// The kind of the dialog presented last, process-wide; none until the first one. Owners read it
// in their delegate calls to tell which dialog's button was tapped. Main thread only.
std::optional<DialogType> currentDialogType();
void setCurrentDialogType(std::optional<DialogType> type);

} // namespace ornivel

#pragma once

namespace ornivel {

class PromptHistoryViewControllerDelegate;
class ViewController;

// Opens the prompt-history sheet from a controller: medium and large detents, the grabber,
// corner radius 40, the given delegate. Returns false when the sheet could not be made.
bool presentPromptHistory(ViewController* from, PromptHistoryViewControllerDelegate* delegate);

} // namespace ornivel

#pragma once

namespace ornivel {

class LocalStorageFactory;
class PromptHistoryManager;

// Registers the prompt-history sheet and the pager and pages of its introduction under their
// storyboard identifiers, on the shared database unless given other stores (which must outlive
// the registration).
void registerPromptHistoryScreens();
void registerPromptHistoryScreens(LocalStorageFactory& storage, PromptHistoryManager& history);

} // namespace ornivel

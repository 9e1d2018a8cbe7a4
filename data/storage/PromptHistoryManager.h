#pragma once

#include "data/storage/LocalStorageFactory.h"

namespace ornivel {

class LocalStorageManager;

// Records the prompts the user generates from, at most one entry per exact text.
class PromptHistoryManager {
public:
    static PromptHistoryManager& shared();

    PromptHistoryManager(LocalStorageFactory& factory, LocalStorageManager& manager,
                         LocalStorageFactory::Clock clock = &QDateTime::currentDateTimeUtc);

    // The empty text is not recorded; any other text is recorded as it stands (not trimmed). A
    // text already stored moves to the top of the newest-first history with its first id.
    // False when nothing was recorded.
    bool savePrompt(const QString& text);
    // Re-stamps the stored entry with the prompt's id with the current time, so that it moves to
    // the top. An entry no longer stored is not written back. False when nothing was written.
    bool updatePrompt(const PromptData& prompt);

private:
    LocalStorageFactory& m_factory;
    LocalStorageManager& m_manager;
    LocalStorageFactory::Clock m_clock;
};

} // namespace ornivel

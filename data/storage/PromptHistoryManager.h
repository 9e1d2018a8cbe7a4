#pragma once

#include "data/storage/LocalStorageFactory.h"
#include "platform/core/Result.h"

namespace ornivel {

class LocalStorageManager;

// Records the prompts the user generates from, at most one entry per exact text.
//
// A save never waits for the database: a prompt that cannot be written because another program
// holds the database is kept, in order, and written once it lets go (see PendingWrites); the
// history shows it meanwhile. One that cannot be written otherwise is said on screen.
class PromptHistoryManager {
public:
    static PromptHistoryManager& shared();

    PromptHistoryManager(LocalStorageFactory& factory, LocalStorageManager& manager,
                         LocalStorageFactory::Clock clock = &QDateTime::currentDateTimeUtc);

    // The empty text is not recorded; any other text is recorded as it stands (not trimmed). A
    // text already stored moves to the top of the newest-first history with its first id.
    // False when it was not written now (it may be kept for later: see above).
    bool savePrompt(const QString& text);
    // Re-stamps the stored entry with the prompt's id with the current time, so that it moves to
    // the top. An entry no longer stored is not written back. False when nothing was written now.
    bool updatePrompt(const PromptData& prompt);

private:
    bool restamp(const PromptData& prompt, const QDateTime& time);

    LocalStorageFactory& m_factory;
    LocalStorageManager& m_manager;
    LocalStorageFactory::Clock m_clock;
};

} // namespace ornivel

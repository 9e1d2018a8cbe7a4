#pragma once

#include "data/storage/DatabaseConfiguration.h"
#include "data/storage/LocalStorageFactory.h"
#include "data/storage/LocalStorageManager.h"
#include "data/storage/PromptHistoryManager.h"

namespace ornivel::test {

// The histories as one run of the app sees them: a database kept open, with the test's clock.
struct StorageRun {
    StorageRun(const QString& path, LocalStorageFactory::Clock clock)
        : manager(DatabaseConfiguration::make(path)), factory(manager, clock), prompts(factory, manager, clock)
    {
    }
    LocalStorageManager manager;
    LocalStorageFactory factory;
    PromptHistoryManager prompts;
};

} // namespace ornivel::test

#pragma once

#include "data/storage/NegativePromptData.h"
#include "platform/reactive/Published.h"

#include <QList>

namespace ornivel {

class LocalStorageFactory;

// The bookmarked negative prompts, newest first, read when the model is made.
class NegativePromptViewModel {
public:
    explicit NegativePromptViewModel(LocalStorageFactory& storage);

    Published<QList<NegativePromptData>> negativePromptList;

    // Deletes the entry at the index from the store and the list; false when there is none there
    // or the store could not delete it (the list then stays as it was).
    bool deleteAt(int index);

private:
    LocalStorageFactory& m_storage;
};

} // namespace ornivel

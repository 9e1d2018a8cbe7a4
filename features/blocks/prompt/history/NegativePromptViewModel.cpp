/*
 * Loads the bookmarked negative prompts once and removes entries from the store and the published
 * list together.
 */
#include "features/blocks/prompt/history/NegativePromptViewModel.h"

#include "data/storage/LocalStorageFactory.h"

namespace ornivel {

NegativePromptViewModel::NegativePromptViewModel(LocalStorageFactory& storage)
    : negativePromptList(storage.getAllNegativePrompts(QStringLiteral("creationTime"), false)), m_storage(storage)
{
}

bool NegativePromptViewModel::deleteAt(int index)
{
    // Works on a copy, so the published value changes just once, after the store has deleted the
    // entry.
    QList<NegativePromptData> list = negativePromptList.value();
    if (index < 0 || index >= list.size()) return false;
    if (!m_storage.deleteNegativePrompt(list[index])) return false;
    list.removeAt(index);
    negativePromptList = list;
    return true;
}

} // namespace ornivel

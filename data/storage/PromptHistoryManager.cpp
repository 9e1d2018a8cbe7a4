#include "data/storage/PromptHistoryManager.h"

#include "data/storage/LocalStorageManager.h"
#include "data/storage/StoredPromptData.h"

namespace ornivel {

PromptHistoryManager& PromptHistoryManager::shared()
{
    static PromptHistoryManager manager(LocalStorageFactory::shared(), LocalStorageManager::shared());
    return manager;
}

PromptHistoryManager::PromptHistoryManager(LocalStorageFactory& factory, LocalStorageManager& manager,
                                           LocalStorageFactory::Clock clock)
    : m_factory(factory), m_manager(manager), m_clock(std::move(clock))
{
}

bool PromptHistoryManager::savePrompt(const QString& text)
{
    if (text.isEmpty()) return false;

    const QList<PromptData> existing = m_factory.getPrompts(text);
    if (!existing.isEmpty()) return updatePrompt(existing.first());
    return m_manager.add(StoredPromptData(PromptData{QUuid::createUuid(), m_clock(), text, std::nullopt}));
}

bool PromptHistoryManager::updatePrompt(const PromptData& prompt)
{
    PromptData redated = prompt;
    redated.creationTime = m_clock();
    const std::optional<StoredPromptData> stored =
        m_manager.find<StoredPromptData>(redated.id, QStringLiteral("updatePrompt(_:)"));
    if (!stored) return false;
    // Deleted and added anew rather than updated in place: the entry then comes last in stored
    // order, which decides between entries stamped in the same millisecond.
    return m_manager.replace(*stored, StoredPromptData(redated));
}

} // namespace ornivel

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
    const QDateTime time = m_clock();
    // The lookup sees what waits to be written too, so a text saved twice while the database is
    // held still gets one entry.
    const QList<PromptData> existing = m_factory.getPrompts(text);
    if (!existing.isEmpty()) return restamp(existing.first(), time);
    return m_manager.write(WriteBatch().add(StoredPromptData(PromptData{QUuid::createUuid(), time, text, std::nullopt})),
                           QStringLiteral("add(_:)")) == LocalStorageManager::Written::now;
}

bool PromptHistoryManager::updatePrompt(const PromptData& prompt)
{
    return restamp(prompt, m_clock());
}

bool PromptHistoryManager::restamp(const PromptData& prompt, const QDateTime& time)
{
    const std::optional<StoredPromptData> stored =
        m_manager.find<StoredPromptData>(prompt.id, QStringLiteral("updatePrompt(_:)"));
    if (!stored) return false;
    PromptData redated = prompt;
    redated.creationTime = time;
    // Deleted and added anew rather than updated in place: the entry then comes last in stored
    // order, which decides between entries stamped in the same millisecond.
    return m_manager.replace(*stored, StoredPromptData(redated)) == LocalStorageManager::Written::now;
}

} // namespace ornivel

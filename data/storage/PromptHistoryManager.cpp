#include "data/storage/PromptHistoryManager.h"

#include "data/storage/LocalStorageManager.h"
#include "data/storage/StoredPromptData.h"
#include "platform/core/Diagnostics.h"
#include "platform/dispatch/MainQueue.h"

#include <algorithm>

namespace ornivel {

namespace {
const QString kFunction = QStringLiteral("savePrompt(_:)");
}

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
    return keep({text, m_clock()});
}

bool PromptHistoryManager::updatePrompt(const PromptData& prompt)
{
    const QDateTime time = m_clock();
    if (!m_pending.isEmpty() && !writePending()) {
        queue({prompt.promptText, time});
        return false;
    }
    const Outcome<> written = restamp(prompt, time);
    if (written.isFailure() && ObjectStore::failedForNow(written.error())) queue({prompt.promptText, time});
    return written.isSuccess();
}

bool PromptHistoryManager::keep(Pending prompt)
{
    // What waits goes first, so the history keeps the order the prompts were made in.
    if (!m_pending.isEmpty() && !writePending()) {
        queue(std::move(prompt));
        return false;
    }
    const Outcome<> written = record(prompt);
    if (written.isFailure() && ObjectStore::failedForNow(written.error())) queue(std::move(prompt));
    return written.isSuccess();
}

// Never waits for another program's write: the prompt is kept instead, and the screen that saves
// it never stops for the database.
Outcome<> PromptHistoryManager::record(const Pending& prompt)
{
    const QList<PromptData> existing = m_factory.getPrompts(prompt.text);
    if (!existing.isEmpty()) return restamp(existing.first(), prompt.time);
    return m_manager.adding(StoredPromptData(PromptData{QUuid::createUuid(), prompt.time, prompt.text, std::nullopt}),
                            ObjectStore::Wait::never);
}

Outcome<> PromptHistoryManager::restamp(const PromptData& prompt, const QDateTime& time)
{
    PromptData redated = prompt;
    redated.creationTime = time;
    const std::optional<StoredPromptData> stored =
        m_manager.find<StoredPromptData>(redated.id, QStringLiteral("updatePrompt(_:)"));
    if (!stored)
        return Outcome<>::failure(PlatformError{QStringLiteral("history"), 0, QStringLiteral("the entry is no longer stored")});
    // Deleted and added anew rather than updated in place: the entry then comes last in stored
    // order, which decides between entries stamped in the same millisecond.
    return m_manager.replacing(*stored, StoredPromptData(redated), ObjectStore::Wait::never);
}

bool PromptHistoryManager::writePending()
{
    while (!m_pending.isEmpty()) {
        const Outcome<> written = record(m_pending.first());
        if (written.isFailure() && ObjectStore::failedForNow(written.error())) return false;
        m_pending.removeFirst();
    }
    m_retryDelay = kFirstRetrySeconds;
    return true;
}

void PromptHistoryManager::queue(Pending prompt)
{
    // One entry per text, at the time it was made last.
    m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(), [&](const Pending& p) { return p.text == prompt.text; }),
                    m_pending.end());
    m_pending.append(std::move(prompt));
    Diagnostics::log(kFunction, QStringLiteral("the prompt is kept and written once the database can be written"));
    scheduleRetry();
}

void PromptHistoryManager::scheduleRetry()
{
    if (m_retryScheduled) return;
    m_retryScheduled = true;
    MainQueue::asyncAfter(m_retryDelay, &m_retryContext, [this] {
        m_retryScheduled = false;
        if (writePending()) return;
        m_retryDelay = std::min(m_retryDelay * 2, kLongestRetrySeconds);
        scheduleRetry();
    });
}

} // namespace ornivel

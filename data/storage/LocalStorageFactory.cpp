/*
 * Answers the prompt and negative-prompt history queries by building an ObjectQuery, running it
 * through LocalStorageManager and turning the stored objects into plain records. The manager lays
 * waiting writes over what it reads, so the results include them; getPromptIdsEveryAside() reads
 * the file over its own connection and therefore refuses while writes wait. Sorted prompt reads
 * all break ties in the sort's direction: windows, reads after an id and the sampled ids agree on
 * places only because they share that order.
 */
#include "data/storage/LocalStorageFactory.h"

#include "data/storage/LocalStorageManager.h"
#include "data/storage/StoredNegativePromptData.h"
#include "data/storage/StoredPromptData.h"
#include "platform/dispatch/BackgroundWork.h"
#include "platform/objectstore/ObjectStore.h"

namespace ornivel {

namespace {
// Holds the stored objects and their records side by side for a moment, which suits the few
// entries that share one text; the long lists convert row by row instead.
QList<PromptData> toPrompts(const QList<StoredPromptData>& stored)
{
    QList<PromptData> records;
    records.reserve(stored.size());
    for (const StoredPromptData& object : stored) records.append(object.toPromptData());
    return records;
}

// Keeps one id for each key at the same index, because the index tells the place: with every at
// 100, index 2 stands for the 300th entry.
QList<QUuid> idsOf(const QList<PropertyValue>& keys)
{
    QList<QUuid> ids;
    ids.reserve(keys.size());
    // A key gone meanwhile keeps its place as no id, which no entry has.
    for (const PropertyValue& key : keys) {
        const auto* id = std::get_if<QUuid>(&key);
        ids.append(id ? *id : QUuid());
    }
    return ids;
}

QList<NegativePromptData> toNegativePrompts(const QList<StoredNegativePromptData>& stored)
{
    QList<NegativePromptData> records;
    records.reserve(stored.size());
    for (const StoredNegativePromptData& object : stored) records.append(object.toNegativePromptData());
    return records;
}
} // namespace

LocalStorageFactory& LocalStorageFactory::shared()
{
    // Made on first use. The manager's own static is finished before this one, so it is destroyed
    // later and the reference stays valid to the end.
    static LocalStorageFactory factory(LocalStorageManager::shared());
    return factory;
}

LocalStorageFactory::LocalStorageFactory(LocalStorageManager& manager, Clock clock)
    : m_manager(manager), m_clock(std::move(clock))
{
}

QList<PromptData> LocalStorageFactory::getPrompts(const QString& text)
{
    return toPrompts(m_manager.objects<StoredPromptData>(ObjectQuery().where(QStringLiteral("promptText"), text),
                                                         QStringLiteral("getPrompts(text:)")));
}

QList<PromptData> LocalStorageFactory::getAllPrompts(const QString& sortedBy, bool ascending)
{
    // The whole history can be long: each row becomes its record as it is read.
    return m_manager.records<StoredPromptData>(ObjectQuery().sorted(sortedBy, ascending, ObjectQuery::Ties::sortDirection),
                                               QStringLiteral("getAllPrompts(sortedBy:ascending:)"),
                                               [](StoredPromptData&& stored) { return std::move(stored).toPromptData(); });
}

// An offset of 200 with a count of 100 gives the 201st to the 300th entry of the sorted history.
QList<PromptData> LocalStorageFactory::getPrompts(const QString& sortedBy, bool ascending, qsizetype offset, qsizetype count)
{
    // Ties in the sort's own direction, so that windows join up (ObjectQuery::windowed).
    return m_manager.records<StoredPromptData>(
        ObjectQuery().sorted(sortedBy, ascending, ObjectQuery::Ties::sortDirection).windowed(offset, count),
        QStringLiteral("getPrompts(sortedBy:ascending:offset:count:)"),
        [](StoredPromptData&& stored) { return std::move(stored).toPromptData(); });
}

// The skip counts from the entry after the named one: if that is the 100th, a skip of 10 and a
// count of 50 give the 111th to the 160th.
QList<PromptData> LocalStorageFactory::getPromptsAfter(const QString& sortedBy, bool ascending, const QUuid& after, qsizetype count,
                                                     qsizetype skip)
{
    return m_manager.records<StoredPromptData>(
        ObjectQuery().sorted(sortedBy, ascending, ObjectQuery::Ties::sortDirection).after(after).windowed(skip, count),
        QStringLiteral("getPrompts(sortedBy:ascending:after:count:)"),
        [](StoredPromptData&& stored) { return std::move(stored).toPromptData(); });
}

QList<QUuid> LocalStorageFactory::getPromptIdsEvery(const QString& sortedBy, bool ascending, qsizetype every)
{
    return idsOf(m_manager.keysEvery<StoredPromptData>(ObjectQuery().sorted(sortedBy, ascending, ObjectQuery::Ties::sortDirection),
                                                       every, QStringLiteral("getPromptIds(sortedBy:ascending:every:)")));
}

bool LocalStorageFactory::getPromptIdsEveryAside(const QString& sortedBy, bool ascending, qsizetype every,
                                                 std::function<void(std::optional<QList<QUuid>>)> done)
{
    // Kept writes lie over the file only in this connection's view of it.
    ObjectStore* store = m_manager.database();
    // database() is asked first because it may change over to another default database and discard
    // the waiting writes, which the second test then sees. On false the caller can still use
    // getPromptIdsEvery().
    if (!store || m_manager.pendingWrites() != 0) return false;
    // The work runs on another thread, so it captures the configuration, the query and the step by
    // value and touches neither this object nor the manager's connection.
    BackgroundWork::run(
        [configuration = store->configuration(), query = ObjectQuery().sorted(sortedBy, ascending, ObjectQuery::Ties::sortDirection),
         every]() -> std::optional<QList<QUuid>> {
            const Result<ObjectStore> reader = ObjectStore::openReader(configuration);
            // A connection that cannot be opened and keys that cannot be read both end as none,
            // and done still hears of it.
            if (reader.isFailure()) return std::nullopt;
            const Result<QList<PropertyValue>> keys = reader.value().keysEvery(StoredPromptData::schema(), query, every);
            if (keys.isFailure()) return std::nullopt;
            return idsOf(keys.value());
        },
        nullptr, std::move(done));
    return true;
}

qsizetype LocalStorageFactory::countPrompts()
{
    return qsizetype(m_manager.count<StoredPromptData>(ObjectQuery(), QStringLiteral("countPrompts()")));
}

bool LocalStorageFactory::deletePrompt(const PromptData& prompt)
{
    // Only the id decides; the record's other fields may be out of date.
    return m_manager.deleteObject<StoredPromptData>(prompt.id);
}

QList<NegativePromptData> LocalStorageFactory::getNegativePrompts(const QString& text)
{
    return toNegativePrompts(m_manager.objects<StoredNegativePromptData>(
        ObjectQuery().where(QStringLiteral("negativePromptText"), text), QStringLiteral("getNegativePrompts(text:)")));
}

QList<NegativePromptData> LocalStorageFactory::getAllNegativePrompts(const QString& sortedBy, bool ascending)
{
    // No tie order is named here, unlike in the prompt lists, so entries that tie come in the
    // query's default order.
    return toNegativePrompts(m_manager.objects<StoredNegativePromptData>(
        ObjectQuery().sorted(sortedBy, ascending), QStringLiteral("getAllNegativePrompts(sortedBy:ascending:)")));
}

bool LocalStorageFactory::deleteNegativePrompt(const NegativePromptData& negativePrompt)
{
    return m_manager.deleteObject<StoredNegativePromptData>(negativePrompt.id);
}

// Looks for the text first and adds or replaces accordingly. When several entries share the text,
// only the first in stored order is renewed.
bool LocalStorageFactory::saveNegativePrompt(const NegativePromptData& negativePrompt)
{
    const StoredNegativePromptData converted(negativePrompt);
    const QList<NegativePromptData> existing = getNegativePrompts(negativePrompt.negativePromptText.value_or(QString()));
    if (existing.isEmpty()) return m_manager.add(converted);

    const NegativePromptData& first = existing.first();
    // The id and text come from the stored entry, the tags from the argument and the time from the
    // clock, so the argument's own id and time are not used here.
    const StoredNegativePromptData updated(
        NegativePromptData{first.id, m_clock(), negativePrompt.tags, first.negativePromptText});
    // replace() takes the stored object, while the lookup above gave only a detached record, so
    // the entry is fetched again by its id. If it is gone or cannot be read by now, nothing is
    // written.
    const std::optional<StoredNegativePromptData> stored =
        m_manager.find<StoredNegativePromptData>(first.id, QStringLiteral("saveNegativePrompt(_:)"));
    if (!stored) return false;
    return LocalStorageManager::accepted(m_manager.replace(*stored, updated));
}

} // namespace ornivel

/*
 * Hands out cells by key, reusing a pooled one before asking a factory for a new one. A cell
 * carries its key with it, so recycle() can file it where the next dequeue looks. Cells and
 * supplementary views share one pool but have separate factory tables.
 */
#include "platform/kit/lists/CellReusePool.h"

#include "platform/core/Diagnostics.h"
#include "platform/kit/lists/CollectionViewCell.h"

namespace ornivel {

// The kind's number in front keeps one identifier apart between kinds: number 1 with "title" gives
// "1/title".
QString CellReusePool::supplementaryKey(LayoutAttributes::Kind kind, const QString& identifier)
{
    return QString::number(int(kind)) + QLatin1Char('/') + identifier;
}

void CellReusePool::registerCell(const QString& reuseIdentifier, Factory factory)
{
    m_factories.insert(reuseIdentifier, std::move(factory));
}

void CellReusePool::registerSupplementary(LayoutAttributes::Kind kind, const QString& reuseIdentifier, Factory factory)
{
    m_supplementaryFactories.insert(supplementaryKey(kind, reuseIdentifier), std::move(factory));
}

CollectionViewCell* CellReusePool::take(const QString& key, const QHash<QString, Factory>& factories, const char* caller)
{
    // The pool is searched before the factories, so registering another factory does not replace
    // cells already pooled.
    auto pool = m_pool.find(key);
    if (pool != m_pool.end() && !pool->isEmpty()) {
        CollectionViewCell* cell = pool->takeLast();
        cell->setSelected(false);
        cell->setHighlighted(false);
        cell->prepareForReuse();
        return cell;
    }
    const auto factory = factories.constFind(key);
    if (factory == factories.constEnd() || !*factory) {
        Diagnostics::log(QString::fromLatin1(caller), QStringLiteral("nothing registered as %1").arg(key));
        return nullptr;
    }
    CollectionViewCell* cell = (*factory)();
    if (!cell) return nullptr;
    // This is the full key, including a supplementary view's kind prefix, and recycle() depends on
    // it.
    cell->m_reuseIdentifier = key;
    cell->setParent(m_owner);
    cell->hide();
    return cell;
}

CollectionViewCell* CellReusePool::dequeue(const QString& reuseIdentifier)
{
    return take(reuseIdentifier, m_factories, "dequeueReusableCell");
}

CollectionViewCell* CellReusePool::dequeueSupplementary(LayoutAttributes::Kind kind, const QString& reuseIdentifier)
{
    return take(supplementaryKey(kind, reuseIdentifier), m_supplementaryFactories, "dequeueReusableSupplementaryView");
}

void CellReusePool::recycle(CollectionViewCell* cell)
{
    cell->hide();
    if (cell->m_reuseIdentifier.isEmpty()) {
        // Not made by a registered factory: nothing can dequeue it again.
        cell->deleteLater();
        return;
    }
    m_pool[cell->m_reuseIdentifier].push_back(cell);
}

int CellReusePool::pooledCount() const
{
    int count = 0;
    for (const auto& pool : m_pool) count += int(pool.size());
    return count;
}

} // namespace ornivel

/*
 * Pairs a recency list that owns the entries with a hash from key to list position; both change
 * together, so m_total stays the sum of the listed costs.
 */
#include "platform/media/ImageMemoryCache.h"

namespace ornivel {

std::optional<LoadedImage> ImageMemoryCache::find(const QString& key)
{
    const auto it = m_entries.find(key);
    if (it == m_entries.end()) return std::nullopt;
    // Splicing relinks the node without moving it in memory, so the iterator kept in the hash
    // stays valid.
    m_order.splice(m_order.begin(), m_order, *it);
    return (*it)->image;
}

void ImageMemoryCache::insert(const QString& key, const LoadedImage& image, qint64 cost)
{
    // The old entry goes even when the new one is refused: with a limit of 100, inserting cost 120
    // leaves the key absent.
    remove(key);
    if (cost > m_limit) return;
    m_order.push_front(Entry{key, image, cost});
    m_entries.insert(key, m_order.begin());
    m_total += cost;
    trim();
}

void ImageMemoryCache::remove(const QString& key)
{
    const auto it = m_entries.find(key);
    if (it == m_entries.end()) return;
    m_total -= (*it)->cost;
    m_order.erase(*it);
    m_entries.erase(it);
}

void ImageMemoryCache::clear()
{
    m_order.clear();
    m_entries.clear();
    m_total = 0;
}

void ImageMemoryCache::setCostLimit(qint64 limit)
{
    m_limit = limit;
    trim();
}

void ImageMemoryCache::trim()
{
    while (m_total > m_limit && !m_order.empty()) {
        const Entry& last = m_order.back();
        m_total -= last.cost;
        m_entries.remove(last.key);
        m_order.pop_back();
    }
}

} // namespace ornivel

/*
 * Counts open elements by name: a look-up tries the two names found last, then the map, and
 * opened() and closed() pass that count to their inline overloads, which also move depth.
 */
#include "data/api/OpenElements.h"

#include <utility>

namespace ornivel {

int* OpenElements::find(std::string_view name) const
{
    for (int i = 0; i < 2; ++i) {
        if (m_recent[i].count && m_recent[i].name == name) {
            if (i == 1) std::swap(m_recent[0], m_recent[1]);
            return m_recent[0].count;
        }
    }
    const auto it = counts.find(name);
    if (it == counts.end()) return nullptr;
    m_recent[1] = m_recent[0];
    // The view is of the map's own key, as the caller's name may not outlive the call.
    m_recent[0] = {it->first, const_cast<int*>(&it->second)};
    return m_recent[0].count;
}

int& OpenElements::opened(std::string_view name)
{
    int* count = find(name);
    if (!count) count = &counts.emplace(std::string(name), 0).first->second;
    opened(*count);
    return *count;
}

int& OpenElements::closed(std::string_view name)
{
    int* count = find(name);
    // A new name stays at 0, yet depth still drops if above 0.
    if (!count) count = &counts.emplace(std::string(name), 0).first->second;
    closed(*count);
    return *count;
}

const int& OpenElements::countOf(std::string_view name)
{
    int* count = find(name);
    return count ? *count : counts.emplace(std::string(name), 0).first->second;
}

int OpenElements::count(std::string_view name) const
{
    const int* count = find(name);
    // Unlike countOf(), this enters no unknown name.
    return count ? *count : 0;
}

} // namespace ornivel

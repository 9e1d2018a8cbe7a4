#pragma once

#include <QHashFunctions>

#include <compare>

namespace ornivel {

// The position of an item (or a table row) in a sectioned list.
struct IndexPath {
    int section = 0;
    int item = 0;

    int row() const { return item; }

    static IndexPath forItem(int item, int section = 0) { return IndexPath{section, item}; }
    static IndexPath forRow(int row, int section = 0) { return IndexPath{section, row}; }

    auto operator<=>(const IndexPath&) const = default;
    bool operator==(const IndexPath&) const = default;
};

inline size_t qHash(const IndexPath& path, size_t seed = 0)
{
    return qHashMulti(seed, path.section, path.item);
}

} // namespace ornivel

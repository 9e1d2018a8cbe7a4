#include "platform/kit/lists/RowHeights.h"

#include <algorithm>

namespace ornivel {

void RowHeights::reset(std::size_t count, double estimate)
{
    m_measured.assign(count, false);
    m_tree.assign(count + 1, 0.0);
    // Each node covers the rows of its lowest bit.
    for (std::size_t i = 1; i <= count; ++i) m_tree[i] = estimate * double(i & (~i + 1));
}

double RowHeights::height(std::size_t row) const
{
    return row < size() ? offset(row + 1) - offset(row) : 0.0;
}

void RowHeights::measure(std::size_t row, double height)
{
    if (row >= size()) return;
    const double delta = height - this->height(row);
    m_measured[row] = true;
    if (delta == 0) return;
    for (std::size_t i = row + 1; i < m_tree.size(); i += i & (~i + 1)) m_tree[i] += delta;
}

double RowHeights::offset(std::size_t row) const
{
    double sum = 0;
    for (std::size_t i = std::min(row, size()); i > 0; i -= i & (~i + 1)) sum += m_tree[i];
    return sum;
}

std::size_t RowHeights::rowAt(double y) const
{
    // The most rows whose heights sum to no more than y, found by descending the tree.
    std::size_t at = 0;
    std::size_t step = 1;
    while (step * 2 < m_tree.size()) step *= 2;
    double remaining = y;
    for (; step > 0; step /= 2) {
        const std::size_t next = at + step;
        if (next < m_tree.size() && m_tree[next] <= remaining) {
            at = next;
            remaining -= m_tree[next];
        }
    }
    return at; // rows [0, at) end at or above y
}

} // namespace ornivel

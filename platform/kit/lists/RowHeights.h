#pragma once

#include <cstddef>
#include <vector>

namespace ornivel {

// The heights of a long run of rows, each an estimate until it is measured, with where each row
// starts: a Fenwick tree, so that a row's offset, the row at an offset and a measurement each
// cost a logarithm of the rows, not a walk over them.
class RowHeights {
public:
    // count rows, each estimated this high, none measured.
    void reset(std::size_t count, double estimate);

    std::size_t size() const { return m_measured.size(); }
    bool isMeasured(std::size_t row) const { return row < m_measured.size() && m_measured[row]; }
    double height(std::size_t row) const;
    void measure(std::size_t row, double height);

    // The sum of the heights of the rows before row (row may be size()).
    double offset(std::size_t row) const;
    // The first row that ends below y; size() when none does.
    std::size_t rowAt(double y) const;
    double total() const { return offset(size()); }

private:
    std::vector<double> m_tree; // 1-based; a row's height is the difference of two offsets
    std::vector<bool> m_measured;
};

} // namespace ornivel

#pragma once

#include "data/records/Inspiration.h"

#include <optional>

namespace ornivel {

// The strip's delegate (the text-to-image home): a tapped inspiration.
class InspirationViewDelegate {
public:
    virtual ~InspirationViewDelegate() = default;
    virtual void didSelectInspiration(const Inspiration& inspiration) = 0;
};

// The grid's delegate (the text-to-image home): the inspiration to try.
class InspirationDetailVCDelegate {
public:
    virtual ~InspirationDetailVCDelegate() = default;
    virtual void tryInspiration(const Inspiration& inspiration) = 0;
};

// The sheet's delegate: the inspiration to try, when the sheet had one.
class InspirationDelegate {
public:
    virtual ~InspirationDelegate() = default;
    virtual void tryInspiration(const std::optional<Inspiration>& inspiration) = 0;
};

// A grid cell's try button.
class InspirationCellDelegate {
public:
    virtual ~InspirationCellDelegate() = default;
    virtual void tryInspiration(const Inspiration& inspiration) = 0;
};

} // namespace ornivel

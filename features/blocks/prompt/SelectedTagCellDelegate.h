#pragma once

namespace ornivel {

// A chip's cross was tapped.
class SelectedTagCellDelegate {
public:
    virtual ~SelectedTagCellDelegate() = default;
    virtual void didTapRemove(int index) = 0;
};

} // namespace ornivel

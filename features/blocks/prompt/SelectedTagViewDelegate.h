#pragma once

namespace ornivel {

// Remove the chosen keyword at that index.
class SelectedTagViewDelegate {
public:
    virtual ~SelectedTagViewDelegate() = default;
    virtual void didRemoveTag(int index) = 0;
};

} // namespace ornivel

#pragma once

namespace ornivel {
class ExpandableDescriptionComponentView;

// How a description row tells its sheet that the user pinned or unpinned its setting.
class ExpandableDescriptionComponentViewDelegate {
public:
    virtual ~ExpandableDescriptionComponentViewDelegate() = default;
    virtual void descriptionComponent(ExpandableDescriptionComponentView* view, bool didChangePin) = 0;
};

} // namespace ornivel

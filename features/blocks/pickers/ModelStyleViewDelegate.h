#pragma once

namespace ornivel {

// What the model and style chips ask of the screen that shows them: open the matching picker.
class ModelStyleViewDelegate {
public:
    virtual ~ModelStyleViewDelegate() = default;
    virtual void didTapStyleSelection() = 0;
    virtual void didTapModelSelection() = 0;
};

} // namespace ornivel

#pragma once

#include <utility>

namespace ornivel {

// The settings of one generation job: what the edit sheets change, and what the last request
// was made with. Unsaved edits are the two differing.
template <typename T>
class DetailObjectManager {
public:
    explicit DetailObjectManager(T detail) : detailObject(detail), originalObject(std::move(detail)) {}

    bool hasUnsavedEdits() const { return !(detailObject == originalObject); }

    T detailObject;
    T originalObject;
};

} // namespace ornivel

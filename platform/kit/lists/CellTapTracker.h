#pragma once

#include "platform/kit/base/IndexPath.h"

#include <functional>
#include <optional>

namespace ornivel {

// Whether a press and a release of the left button make a tap on an item of a list: the same item
// under both, the release inside the list, and the content neither dragged between them nor
// still moving when the press stopped it.
class CellTapTracker {
public:
    bool isPressed() const { return m_pressed; }
    // moving: the content was still moving (a flick) as the press came.
    void press(const std::optional<IndexPath>& item, bool moving);
    void dragged() { m_dragSincePress = true; }
    void release(const std::optional<IndexPath>& item, bool inside, const std::function<void(const IndexPath&)>& tap);

private:
    bool m_pressed = false;
    bool m_dragSincePress = false;
    std::optional<IndexPath> m_pressItem;
};

} // namespace ornivel

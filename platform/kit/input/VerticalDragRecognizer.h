#pragma once

#include "platform/kit/input/GestureRecognizerDelegate.h"
#include "platform/kit/input/PanGestureRecognizer.h"

#include <functional>

namespace ornivel {

// A drag that scrolls a view's content up and down, as a finger does on a phone: it begins only on
// a mostly vertical movement and while the given test says there is something to scroll, and it
// leaves the wheel to the widgets (their own scroll areas first). It never starts over what takes
// drags of its own (text boxes, sliders, scroll areas, canvases; a widget marks itself so with the
// property kTakesOwnDrags). Once it begins, the control under the pointer gets no more of that press
// (a drag over a button does not press it).
class VerticalDragRecognizer : public PanGestureRecognizer, private GestureRecognizerDelegate {
    Q_OBJECT
public:
    // scrolls: whether there is room to scroll now. moved: the pointer went dy further down since
    // the last call.
    VerticalDragRecognizer(QWidget* view, std::function<bool()> scrolls, std::function<void(int dy)> moved);

    static constexpr const char* kTakesOwnDrags = "takesOwnDrags";
    static bool takesOwnDrags(const QWidget* widget);

    bool acceptsContinuous(ContinuousInput::Kind) const override { return false; }

private:
    bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) override;
    bool gestureRecognizerShouldReceive(GestureRecognizer& recognizer, const QPointF& point) override;

    std::function<bool()> m_scrolls;
};

} // namespace ornivel

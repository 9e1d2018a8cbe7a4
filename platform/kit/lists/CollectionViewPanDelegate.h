#pragma once

#include "platform/kit/input/GestureRecognizerDelegate.h"

#include <QPointF>

namespace ornivel {

class CollectionView;

// A drag scrolls only along an axis the content can move on, so that a horizontal strip inside
// a vertical list leaves vertical drags (and wheel turns) to the list. A sideways swipe or
// Shift+wheel always moves a strip; a plain wheel turn moves it too when nothing around it
// scrolls up and down, since the wheel would otherwise do nothing there.
class CollectionViewPanDelegate : public GestureRecognizerDelegate {
public:
    explicit CollectionViewPanDelegate(CollectionView& view) : m_view(view) {}
    bool gestureRecognizerShouldBegin(GestureRecognizer&) override;
    // The recognizer's action: the drag moves the content, a flick decelerates.
    void panned();

    // The movement the content makes: a vertical wheel turn becomes a sideways one (down moves on
    // to the items on the right, as Shift+wheel does).
    QPointF applied(const QPointF& movement) const
    {
        return sideways ? QPointF(movement.x() + movement.y(), 0) : movement;
    }

    bool sideways = false;

private:
    bool enclosedByVerticalScroll() const;

    CollectionView& m_view;
};

} // namespace ornivel

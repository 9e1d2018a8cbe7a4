#pragma once

#include <QPointF>

namespace ornivel {

class ScrollModel;

// What a scrolling view tells its delegate; every call is optional. The model passed in is the
// one that moved (a delegate may serve several). Everything runs on the main thread.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;

    virtual void scrollViewDidScroll(ScrollModel&) {}
    virtual void scrollViewWillBeginDragging(ScrollModel&) {}
    // velocity in points per second; the target may be changed (it is kept within the content).
    virtual void scrollViewWillEndDragging(ScrollModel&, const QPointF& velocity, QPointF& targetContentOffset) {}
    virtual void scrollViewDidEndDragging(ScrollModel&, bool willDecelerate) {}
    virtual void scrollViewWillBeginDecelerating(ScrollModel&) {}
    virtual void scrollViewDidEndDecelerating(ScrollModel&) {}
    // After an animated setContentOffset or setZoomScale has finished.
    virtual void scrollViewDidEndScrollingAnimation(ScrollModel&) {}
    virtual void scrollViewWillBeginZooming(ScrollModel&) {}
    virtual void scrollViewDidZoom(ScrollModel&) {}
    virtual void scrollViewDidEndZooming(ScrollModel&, double scale) {}
};

} // namespace ornivel

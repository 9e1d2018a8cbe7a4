#pragma once

class QWidget;

namespace ornivel {

// What a tip's bubble shows. LabelHeading and ListHeading are their own overlay views.
class HighlightOverlayContent {
public:
    virtual ~HighlightOverlayContent() = default;
    virtual QWidget* overlayView() = 0;
};

} // namespace ornivel

#pragma once

#include "platform/core/Image.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

namespace ornivel {

class HighlightOverlayContent;
class ViewController;

// One tip for a TextualOnboardingManager to show.
struct TextualOnboardingInputData {
    QPointer<ViewController> parentViewController; // the screen the tip belongs to
    QPointer<QWidget> tappedView;                  // what the tip points at; its frame is the cut-out
    QPointer<QWidget> infoTextView;                // the component's title; carried, not used
    std::optional<QString> infoTextLabel;          // the name drawn beside the info icon
    Image image;                                   // a picture for the cut-out; null for none
    HighlightOverlayContent* overlayContent = nullptr; // the bubble's content; the overlay takes it
    double cornerRadius = 20;
    bool doShowNotch = true;
    bool showTransparentArea = false;
};

} // namespace ornivel

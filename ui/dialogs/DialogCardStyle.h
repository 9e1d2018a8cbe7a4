#pragma once

#include <QString>

class QWidget;

namespace ornivel {

class Button;
class Label;
class LayerView;

// The look the app's modal dialogs share: the rounded card, its title and body, and the wide
// primary and secondary buttons.
class DialogCardStyle {
public:
    static constexpr int kCardMaxWidth = 342;
    static constexpr int kCardMargin = 24;
    static constexpr int kCardMinMargin = 8;
    static constexpr int kButtonHeight = 48;

    // The room kept between the card and the window's edges across that extent of the window:
    // less in a small window, so the card keeps what it can.
    static int margin(int extent);

    static LayerView* makeCard(const QString& name, QWidget* parent);
    static Label* makeTitleLabel(const QString& name, QWidget* parent);
    static Label* makeBodyLabel(const QString& name, QWidget* parent);
    static Button* makeWideButton(const QString& name, QWidget* parent);
    static void applyPrimaryLook(Button* button);
    static void applySecondaryLook(Button* button);
};

} // namespace ornivel

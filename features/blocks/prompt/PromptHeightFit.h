#pragma once

namespace ornivel {

// The height of the prompt box's text view: its content, kept between the box's minimum and
// maximum number of lines, unless that would take it within 135 points of the bottom of the
// screen less the keyboard; then it gives up the overflow (never below the minimum) and the
// keyboard layout is asked to follow.
struct PromptHeightFit {
    static constexpr double kBottomReserve = 135;

    struct Input {
        double screenHeight = 0;
        double keyboardHeight = 0;
        double textViewTop = 0; // in the box
        double currentHeight = 0;
        double contentHeight = 0;
        double minimumHeight = 0;
        double maximumHeight = 0;
    };
    struct Output {
        double height = 0;
        bool reloadKeyboardLayout = false;
        bool operator==(const Output&) const = default;
    };

    static Output fit(const Input& input);
    static double bounded(double contentHeight, double minimumHeight, double maximumHeight);
};

} // namespace ornivel

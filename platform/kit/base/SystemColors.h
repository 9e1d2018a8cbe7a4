#pragma once

#include "platform/kit/base/Color.h"

namespace ornivel {

// The kit's own colours, in place of the phone's system colours: what a control draws with when
// the screen gives it no colour of its own. Each is a light/dark pair (or one fixed colour).
struct SystemColors {
    static Color background();          // window and list backgrounds
    static Color secondaryBackground(); // grouped and button backgrounds
    static Color label();
    static Color placeholderText();
    static Color tint();                // selection, highlighted tabs, slider fill
    static Color gray();                // idle tabs, spinners
    static Color destructive();
    static Color switchOn();
    static Color switchOff();
    static Color sliderTrack();
    static Color segmentedBackground();
    static Color segmentedSelection();
    static Color alertButton();
    static Color sheetGrabber();
    static Color pageIndicator();
    static Color separator();
    static Color cellSelection();
};

} // namespace ornivel

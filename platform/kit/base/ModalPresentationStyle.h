#pragma once

namespace ornivel {

// How a presented controller covers its presenter. Automatic, PageSheet and FormSheet are sheets
// (see SheetPresentationController); FullScreen hides the presenter, which then disappears;
// OverFullScreen leaves it on screen beneath, so it keeps its appearance.
enum class ModalPresentationStyle { Automatic, FullScreen, OverFullScreen, PageSheet, FormSheet };

// How the presented controller comes on screen: sliding up from the bottom, or fading in.
enum class ModalTransitionStyle { CoverVertical, CrossDissolve };

inline bool isSheetStyle(ModalPresentationStyle style)
{
    return style == ModalPresentationStyle::Automatic || style == ModalPresentationStyle::PageSheet
        || style == ModalPresentationStyle::FormSheet;
}

} // namespace ornivel

#pragma once

class QWidget;

namespace ornivel {

// The loading cover of a busy view: black at alpha 0.8 over the whole view, a large spinning
// indicator in the middle, and no input reaching the view meanwhile.
class LoaderOverlay {
public:
    static constexpr int loaderOverlayTag = 475647;
    static constexpr int kIndicatorSide = 250;

    static QWidget* show(QWidget* view);
    // The overlay on the view, found by its tag.
    static QWidget* find(const QWidget* view);
    // Takes the overlay away and lets input reach the view again; false when there was none.
    static bool hide(QWidget* view);

    // The tag a view carries (0 when none), as screens look views up by it.
    static int tag(const QWidget* view);
    static void setTag(QWidget* view, int tag);
};

} // namespace ornivel

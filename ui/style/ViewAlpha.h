#pragma once

class QWidget;

namespace ornivel {

// A view's alpha: its whole drawing, subviews included, at that opacity. Alpha 1 needs no effect,
// so fully opaque views keep their plain painting.
class ViewAlpha {
public:
    static double alpha(const QWidget* view);
    static void setAlpha(QWidget* view, double alpha);
};

} // namespace ornivel

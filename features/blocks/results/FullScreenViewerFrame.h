#pragma once

#include <QString>

class QVBoxLayout;
class QWidget;

namespace ornivel {

class Button;

// What both full-screen viewers are drawn in: the surface colour, a top bar with the close button
// at the leading edge, and a column below it for the content.
struct FullScreenViewerFrame {
    static constexpr int kCloseButtonSize = 44;

    QWidget* root = nullptr;
    QVBoxLayout* layout = nullptr;
    Button* closeButton = nullptr;

    static FullScreenViewerFrame make(const QString& rootName);
};

} // namespace ornivel

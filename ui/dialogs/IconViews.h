#pragma once

#include <QString>

class QWidget;

namespace ornivel {

// Navigation-bar icons: a 44 x 44 view that takes taps, holding the named image at 22 x 22 in
// the colour "OnSurface", centred. A missing image leaves it empty.
QWidget* makeIconView(const QString& imageNamed);
QWidget* makeDownloadIconView();
QWidget* makeUploadImageIconView();

} // namespace ornivel

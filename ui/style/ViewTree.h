#pragma once

#include "platform/core/Image.h"

#include <QList>

class QWidget;

namespace ornivel {

class Window;

// Every descendant of the given views: for each view in order, its direct subviews followed by
// theirs, depth first. The given views themselves are not included.
QList<QWidget*> recursiveSubviews(const QList<QWidget*>& views);

// The view as drawn, at the screen's scale: size() in points, pixels scaled.
Image snapshotImage(QWidget* view);

// Ends editing in the view and its subviews: a text box holding the keyboard focus lets it go.
void endEditing(QWidget* view);

// The key window while the application is in the foreground and active; none otherwise.
Window* foregroundActiveWindow();

} // namespace ornivel

#pragma once

// The controls the keyboard tests place on a screen, and the one the keys are on.
#include "platform/kit/views/Button.h"

#include <QApplication>
#include <QRect>
#include <QString>

namespace ornivel::test {

inline Button* placeButton(QWidget* parent, const QString& name, const QRect& frame)
{
    auto* button = new Button(name, parent);
    button->setObjectName(name);
    button->setGeometry(frame);
    button->show();
    return button;
}

inline QString focusedName()
{
    QWidget* focused = QApplication::focusWidget();
    return focused ? focused->objectName() : QString();
}

} // namespace ornivel::test

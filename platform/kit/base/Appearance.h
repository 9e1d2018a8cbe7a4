#pragma once

#include "platform/kit/base/UserInterfaceStyle.h"

#include <QEvent>
#include <QObject>
#include <QPalette>

class QWidget;

namespace ornivel {

// The app's light/dark setting as the desktop gives it. Qt 6.4 cannot read the desktop's colour
// scheme, so "follow the system" resolves to light unless something sets the system style.
// Windows resolve their own override against it (Window::setOverrideUserInterfaceStyle).
class Appearance : public QObject {
    Q_OBJECT
public:
    static Appearance& shared();

    UserInterfaceStyle systemStyle() const { return m_systemStyle; }
    // Unspecified counts as light.
    void setSystemStyle(UserInterfaceStyle style);

    // An override resolved against the system style: Unspecified follows the system.
    static UserInterfaceStyle resolve(UserInterfaceStyle override);

    // The resolved style a widget is drawn in: that of the nearest trait environment above it (its
    // kit window), else the system's.
    static UserInterfaceStyle styleOf(const QWidget* widget);

    // Sent to every widget of a window whose style changed, so that widgets holding named
    // colours can apply them again.
    static QEvent::Type traitChangeEventType();

    // A plain palette for widgets that style themselves through Qt's palette.
    static QPalette palette(UserInterfaceStyle style);

signals:
    void systemStyleChanged();

private:
    Appearance() = default;
    UserInterfaceStyle m_systemStyle = UserInterfaceStyle::Light;
};

} // namespace ornivel

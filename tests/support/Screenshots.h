#pragma once

#include "platform/kit/base/UserInterfaceStyle.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

class QWidget;

namespace ornivel {
class Window;
}

namespace ornivel::test {

// Screenshots kept for a person to look at, each checked as it is kept: drawn whole (a picture of
// the whole frame, every pixel painted, more than a few colours), the heading shown, and no visible
// text cut by its frame. Use as EXPECT_TRUE(Screenshots::keep(...)); a failure names the file.
class Screenshots {
public:
    // root as it is drawn now, kept as <name>.png. The heading, when given, is a text the picture
    // shows whole: inside the frame and inside what every parent shows of it.
    static ::testing::AssertionResult keep(const QWidget* root, const QString& name, const QString& heading = {});
    // A shot already taken of root.
    static ::testing::AssertionResult keep(const QImage& shot, const QWidget* root, const QString& name,
                                           const QString& heading = {});

    // The window in light, then in dark, each once what the switch posted has run, kept as <name>_light.png and <name>_dark.png (or, where the
    // name holds "%1", with "light" and "dark" in its place); the window's own setting comes back.
    static ::testing::AssertionResult keepInLightAndDark(Window& window, const QString& name, const QString& heading = {});

    // <name>_light or <name>_dark, or the name's "%1" as "light" or "dark".
    static QString styledName(const QString& name, UserInterfaceStyle style);

    // The system's style for the scope's life: widgets outside a kit window take it as they are made.
    class SystemStyle {
    public:
        explicit SystemStyle(UserInterfaceStyle style);
        ~SystemStyle();
        SystemStyle(const SystemStyle&) = delete;
        SystemStyle& operator=(const SystemStyle&) = delete;

    private:
        UserInterfaceStyle m_before;
    };
};

} // namespace ornivel::test

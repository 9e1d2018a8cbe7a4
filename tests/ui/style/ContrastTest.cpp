// Our own colours where text, icons and the chosen item are drawn on them, in light and in dark:
// text at 4.5:1 at least.
#include "platform/kit/base/ColorContrast.h"
#include "platform/kit/base/SystemColors.h"
#include "ui/style/UIColor.h"

#include <gtest/gtest.h>

#include <QColor>

namespace ornivel {
namespace {

Color named(const char* name)
{
    return UIColor::requiredNamedColor(QString::fromLatin1(name));
}

TEST(Contrast, OurTextReadsInLightAndDark)
{
    struct Case {
        const char* what;
        Color foreground;
        Color background;
        double minimum;
        bool inDark = true; // a fixed ground (white) is drawn so in light only
    };
    const Case cases[] = {
        {"action sheet and alert buttons", SystemColors::tint(), SystemColors::alertButton(), 4.5},
        {"destructive text on white", SystemColors::destructive(), Color(Qt::white), 4.5, false},
        {"\"More Options\" title on its sheet", SystemColors::destructive(), named("SurfaceBright"), 4.5},
        {"prompt placeholder", named("OnSurfaceVariant2"), named("SurfaceContainerLow"), 4.5},
    };
    for (const Case& c : cases)
        for (UserInterfaceStyle style : {UserInterfaceStyle::Light, UserInterfaceStyle::Dark}) {
            if (style == UserInterfaceStyle::Dark && !c.inDark) continue;
            EXPECT_GE(ColorContrast::ratio(c.foreground.resolved(style), c.background.resolved(style)), c.minimum)
                << c.what << (style == UserInterfaceStyle::Dark ? " (dark)" : " (light)");
        }
}

} // namespace
} // namespace ornivel

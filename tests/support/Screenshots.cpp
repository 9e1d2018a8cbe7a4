/*
 * Saves pictures of widgets and checks each one, giving the outcome as a googletest assertion
 * result. Shooting a widget grabs it and passes the image to the overload that saves and checks
 * it; the light and dark run goes through that same path once per style. Style changes are undone
 * afterwards: the window's override at the end of the run, the shared system style when its scope
 * object is destroyed.
 */
#include "tests/support/Screenshots.h"

#include "platform/kit/base/Appearance.h"
#include "platform/kit/controllers/Window.h"
#include "tests/support/EventLoop.h"
#include "tests/support/KitDriver.h"
#include "tests/support/ScreenChecks.h"

#include <QStringList>
#include <QWidget>

namespace ornivel::test {

namespace {

constexpr UserInterfaceStyle kStyles[] = {UserInterfaceStyle::Light, UserInterfaceStyle::Dark};

// Where the shot misses part of root's frame: a smaller picture, or pixels nothing painted.
QString undrawn(const QImage& shot, const QWidget* root)
{
    // A widget's size is in logical pixels and the image's in device pixels: a 400 x 300 widget at
    // a ratio of 2 must give 800 x 600.
    const QSize expected = root->size() * shot.devicePixelRatio();
    if (shot.size() != expected)
        return QStringLiteral("the picture is %1 x %2, the frame %3 x %4")
            .arg(shot.width()).arg(shot.height()).arg(expected.width()).arg(expected.height());
    // Without an alpha channel no pixel can be transparent, so there is nothing to search for.
    if (!shot.hasAlphaChannel()) return {};
    // This format holds each pixel as one 32-bit QRgb, which the cast of the scan lines below
    // relies on.
    const QImage argb = shot.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(line[x]) == 0) return QStringLiteral("nothing painted at %1, %2").arg(x).arg(y);
    }
    return {};
}

} // namespace

::testing::AssertionResult Screenshots::keep(const QWidget* root, const QString& name, const QString& heading)
{
    if (!root) return ::testing::AssertionFailure() << name.toStdString() << ": nothing to shoot";
    // grab() is not a const method, hence the cast.
    return keep(const_cast<QWidget*>(root)->grab().toImage(), root, name, heading);
}

::testing::AssertionResult Screenshots::keep(const QImage& shot, const QWidget* root, const QString& name,
                                             const QString& heading)
{
    // Problems are gathered, not returned at the first, so one failure message lists them all.
    // root must not be null here; only the overload above checks it.
    QStringList problems;
    // Saved before the checks, so a picture that fails them can still be looked at.
    if (KitDriver::saveScreenshot(shot, name).isEmpty()) problems << QStringLiteral("the picture could not be kept");
    // The search for unpainted parts runs only on a picture that passed drew(), so a blank one is
    // reported once.
    if (!ScreenChecks::drew(shot)) problems << QStringLiteral("blank or one colour");
    else if (const QString missed = undrawn(shot, root); !missed.isEmpty()) problems << missed;
    if (!heading.isEmpty() && !ScreenChecks::showsText(root, heading))
        problems << QStringLiteral("no visible label shows \"%1\"").arg(heading);
    const QStringList cut = ScreenChecks::cutTexts(root);
    if (!cut.isEmpty()) problems << QStringLiteral("text cut by its frame: ") + cut.join(QStringLiteral("; "));
    if (problems.isEmpty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << name.toStdString() << ".png: " << problems.join(QStringLiteral("; ")).toStdString();
}

::testing::AssertionResult Screenshots::keepInLightAndDark(Window& window, const QString& name, const QString& heading)
{
    const UserInterfaceStyle own = window.overrideUserInterfaceStyle();
    QStringList failures;
    // A failure in light does not stop the dark shot; both messages are joined at the end.
    for (UserInterfaceStyle style : kStyles) {
        window.setOverrideUserInterfaceStyle(style);
        // Pending work must run between the switch and the shot, or the picture could still show
        // the style before.
        runPending();
        const ::testing::AssertionResult kept = keep(&window, styledName(name, style), heading);
        if (!kept) failures << QString::fromUtf8(kept.message());
    }
    window.setOverrideUserInterfaceStyle(own);
    if (failures.isEmpty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << failures.join(u'\n').toStdString();
}

QString Screenshots::styledName(const QString& name, UserInterfaceStyle style)
{
    // Any style other than Dark is named light. For Dark, "home_%1_wide" becomes "home_dark_wide"
    // and "home" becomes "home_dark".
    const bool dark = style == UserInterfaceStyle::Dark;
    if (name.contains(QStringLiteral("%1"))) return name.arg(dark ? QStringLiteral("dark") : QStringLiteral("light"));
    return name + (dark ? QStringLiteral("_dark") : QStringLiteral("_light"));
}

// The style in force is read in the initializer, before the body replaces it. Nested scopes
// therefore unwind in turn, each putting back what it found.
Screenshots::SystemStyle::SystemStyle(UserInterfaceStyle style) : m_before(Appearance::shared().systemStyle())
{
    Appearance::shared().setSystemStyle(style);
}

Screenshots::SystemStyle::~SystemStyle()
{
    Appearance::shared().setSystemStyle(m_before);
}

} // namespace ornivel::test

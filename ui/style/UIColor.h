#pragma once

#include "platform/kit/base/Color.h"

#include <QColor>
#include <QString>

#include <optional>

namespace ornivel::UIColor {

// The app's palette. Each entry is loaded from the colour catalogue on its first read and kept
// for the rest of the run; entries keep their catalogue name, so they follow light and dark
// appearance when drawn. Optional entries are absent when the catalogue has no such colour.
std::optional<Color> error();
std::optional<Color> errorContainer();
std::optional<Color> onErrorContainer();
std::optional<Color> onSurface();
std::optional<Color> onSurfaceHighest();
std::optional<Color> onSurfaceVariant1();
std::optional<Color> onSurfaceVariant2();
std::optional<Color> outlineActive();
std::optional<Color> outlineNonActive();
std::optional<Color> outlineNonActive1();
std::optional<Color> onPrimaryContainer();
std::optional<Color> primaryContainer();
std::optional<Color> onPrimary();
std::optional<Color> primary();
std::optional<Color> primaryVariant();
std::optional<Color> primaryVariantInverse();
std::optional<Color> onSuccessContainer();
std::optional<Color> successContainer();
std::optional<Color> surface();
std::optional<Color> surfaceBright();
std::optional<Color> surfaceContainerFixed();
std::optional<Color> surfaceContainerHigh();
std::optional<Color> surfaceContainerHighest();
std::optional<Color> surfaceContainerLow();
std::optional<Color> surfaceContainerMedium();
std::optional<Color> onWarningContainer();
std::optional<Color> warning();
std::optional<Color> brushRed();

// Entries the catalogue always carries.
Color aspectDark();
Color generateBack();
Color promptBorder();
// The first-run screens: splash and onboarding.
Color launchBackground();
Color launchCard();
Color launchText();
Color launchSecondaryText();
Color launchStatusText();
Color launchAccent();

// The entry, or the neutral grey a missing required entry is drawn in. Every entry is in the
// compiled-in table, so screens keep no colours of their own as fallbacks.
Color orNeutral(const std::optional<Color>& entry);

// A fixed colour, "B7B4BA", and the dark text that reads on it in either appearance.
Color messageBarBackground();
Color messageBarText();

// The catalogue colour of that name (case-sensitive), or nothing.
std::optional<Color> namedColor(const QString& name);
// The catalogue colour of that name; a missing one is logged and drawn in a neutral grey.
Color requiredNamedColor(const QString& name);

// Colour from hex text: RGB, RRGGBB or AARRGGBB, with any non-alphanumeric characters trimmed
// from both ends ("#B7B4BA#" reads as B7B4BA). Reading stops at the first non-hex digit, while the
// length still counts the whole trimmed text; any other length gives transparent black.
QColor fromHex(const QString& text);

} // namespace ornivel::UIColor

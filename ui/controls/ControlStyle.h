#pragma once

#include "platform/core/Image.h"
#include "platform/kit/base/Color.h"
#include "platform/kit/base/UserInterfaceStyle.h"

#include <QFont>
#include <QString>

#include <optional>

class QEvent;
class QWidget;

namespace ornivel {

// What the shared controls paint with: the app's font faces, colours at an alpha, pictures with a
// colour baked in, and whether a view takes touches.
class ControlStyle {
public:
    // The app font (the typography table's face) in a weight ("Regular", "Medium", "SemiBold", "Bold"); nothing when the face
    // is not installed, so that each caller keeps its own fallback.
    static std::optional<QFont> appFont(const QString& weight, double size);
    // The app font, or the system font of that size and weight.
    static QFont appFontOrSystem(const QString& weight, double size);

    // The same colour at alpha times its own; a named colour keeps following the appearance.
    static Color withAlpha(const Color& color, double alpha);
    static Color withAlpha(const std::optional<Color>& color, double alpha);

    // A named picture with its shape filled in one colour, baked in for the given appearance
    // (drawn as it is afterwards, not as a template). The picture as it is when there is no
    // colour; a null picture when the asset is missing.
    static Image tintedAsset(const QString& name, const std::optional<Color>& tint, UserInterfaceStyle style);
    static Image tinted(const Image& image, const std::optional<Color>& tint, UserInterfaceStyle style);

    // Events after which colours baked into pictures are baked again: the window's appearance
    // changed, or the view is shown (it may have moved into a window of another appearance).
    static bool isAppearanceEvent(const QEvent* event);

    // User interaction off: the view and everything inside it let touches pass to what lies
    // behind, so neither its controls nor the recognizers on it see them.
    static void setUserInteractionEnabled(QWidget* view, bool enabled);
    static bool isUserInteractionEnabled(const QWidget* view);
};

} // namespace ornivel

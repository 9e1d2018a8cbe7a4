/*
 * Offers stateless helpers that controls call while building or repainting themselves. Font
 * lookups go through the typography table by weight name, and colour and picture helpers pass
 * missing input through instead of failing. Pictures are tinted for one appearance at a time, so
 * the caller must tint them again when isAppearanceEvent() says so.
 */
#include "ui/controls/ControlStyle.h"

#include "platform/kit/input/UserInteraction.h"

#include "platform/kit/base/Appearance.h"
#include "platform/kit/base/Fonts.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/base/ImageTint.h"
#include "ui/style/Typography.h"

#include <QWidget>

namespace ornivel {

std::optional<QFont> ControlStyle::appFont(const QString& weight, double size)
{
    const auto face = Typography::faceNamed(weight);
    // Nothing comes back in two cases: the weight name is not in the table, or its face is not
    // installed.
    return face ? Typography::installedFont(*face, size) : std::nullopt;
}

QFont ControlStyle::appFontOrSystem(const QString& weight, double size)
{
    const auto face = Typography::faceNamed(weight);
    // The system font is picked here only for a weight name the table does not know; "Heavy", if
    // unknown, would be passed on as "-Heavy".
    return face ? Typography::font(*face, size) : Fonts::system(size, Fonts::weightOfFace(QStringLiteral("-") + weight));
}

Color ControlStyle::withAlpha(const Color& color, double alpha)
{
    if (!color.isValid()) return color;
    // Both appearances are resolved and scaled apart, then joined again; resolving just one would
    // freeze the colour. An alpha of 0.8 scaled by 0.5 becomes 0.4.
    QColor light = color.resolved(UserInterfaceStyle::Light);
    QColor dark = color.resolved(UserInterfaceStyle::Dark);
    light.setAlphaF(light.alphaF() * alpha);
    dark.setAlphaF(dark.alphaF() * alpha);
    return Color::dynamic(light, dark);
}

Color ControlStyle::withAlpha(const std::optional<Color>& color, double alpha)
{
    return color ? withAlpha(*color, alpha) : Color();
}

Image ControlStyle::tintedAsset(const QString& name, const std::optional<Color>& tint, UserInterfaceStyle style)
{
    return tinted(ImageAssets::named(name), tint, style);
}

Image ControlStyle::tinted(const Image& image, const std::optional<Color>& tint, UserInterfaceStyle style)
{
    if (image.isNull() || !tint || !tint->isValid()) return image;
    // The original scale is passed on so that the tinted picture keeps its size in points.
    return Image(ImageTint::tinted(image.oriented(), tint->resolved(style)), image.scale());
}

bool ControlStyle::isAppearanceEvent(const QEvent* event)
{
    return event->type() == Appearance::traitChangeEventType() || event->type() == QEvent::Show;
}

void ControlStyle::setUserInteractionEnabled(QWidget* view, bool enabled)
{
    if (!view) return;
    UserInteraction::setEnabled(view, enabled);
    // The search reaches descendants at every level, but only those that exist now; a child added
    // later is not changed by this call.
    for (QWidget* child : view->findChildren<QWidget*>()) child->setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

bool ControlStyle::isUserInteractionEnabled(const QWidget* view)
{
    // A null view counts as not enabled.
    return view && !view->testAttribute(Qt::WA_TransparentForMouseEvents);
}

} // namespace ornivel

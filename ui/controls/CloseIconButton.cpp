/*
 * Turns a Look into a finished icon button in one pass; the Look is not kept, so later changes go
 * through the button's own setters.
 */
#include "ui/controls/CloseIconButton.h"

#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/base/Localizable.h"
#include "ui/style/UIColor.h"

namespace ornivel {

CloseIconButton::CloseIconButton(QWidget* parent, const Look& look) : Button(parent)
{
    setImage(ImageAssets::named(look.icon));
    // Template mode makes the tint below replace the icon's own colours.
    setImageRenderingMode(ImageRenderingMode::Template);
    setTintColor(UIColor::orNeutral(look.tint == Tint::onSurface ? UIColor::onSurface() : UIColor::onSurfaceVariant1()));
    setFixedSize(look.side, look.side);
    setCursor(Qt::PointingHandCursor);
    // Looked up once, so the accessible name and the tooltip cannot differ.
    const QString name = localized(look.nameKey);
    setAccessibleName(name);
    setToolTip(name);
}

} // namespace ornivel

/*
 * Dresses a plain button as a text button with a localised title, one colour and one font, all set
 * during construction.
 */
#include "ui/controls/CancelButton.h"

#include "platform/kit/base/Localizable.h"
#include "ui/controls/ControlStyle.h"
#include "ui/style/UIColor.h"

namespace ornivel {

CancelButton::CancelButton(QWidget* parent) : Button(parent)
{
    // A virtual call inside a constructor runs this class's setup(), even if a subclass overrides
    // it.
    setup();
}

void CancelButton::setup()
{
    setTitle(localized(QStringLiteral("Cancel")), ControlState::Normal);
    setTitleColor(UIColor::onSurfaceVariant1().value_or(Color()), ControlState::Normal);
    setFont(ControlStyle::appFontOrSystem(QStringLiteral("Medium"), 16));
    // A text button is never squeezed below its title.
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
}

} // namespace ornivel

/*
 * Ties the nib name "ThemeView" to the function that builds the card's widgets.
 */
#include "app/theme/ThemeScreens.h"

#include "app/theme/ThemeView.h"
#include "platform/kit/controllers/Nib.h"

namespace ornivel {

void registerThemeScreens()
{
    Nib::registerFactory(QStringLiteral("ThemeView"), &ThemeView::makeNibContent);
}

} // namespace ornivel

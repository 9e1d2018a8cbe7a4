/*
 * Links the nib name to the bar's builder; a bar constructed before this call stays empty.
 */
#include "app/navbar/NavigationBarViews.h"

#include "app/navbar/BaseControllersNavigationBarView.h"
#include "platform/kit/controllers/Nib.h"

namespace ornivel {

void registerNavigationBarViews()
{
    Nib::registerFactory(QStringLiteral("BaseControllersNavigationBarView"), &BaseControllersNavigationBarView::makeNibContent);
}

} // namespace ornivel

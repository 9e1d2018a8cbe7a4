/*
 * Ties the side-menu storyboard and identifier names to a factory that makes a new controller on
 * each call.
 */
#include "app/sidemenu/SideMenuScreens.h"

#include "app/sidemenu/OrnivelSideMenuViewController.h"
#include "platform/kit/controllers/Storyboard.h"

namespace ornivel {

void registerSideMenuScreens()
{
    Storyboard::registerFactory(QStringLiteral("SideMenu"), QStringLiteral("OrnivelSideMenuViewController"),
                                [] { return std::make_shared<OrnivelSideMenuViewController>(); });
}

} // namespace ornivel

/*
 * Registers the factory for the splash controller, then names the same identifier as the
 * storyboard's initial one, so both calls share the two strings.
 */
#include "app/splash/SplashScreens.h"

#include "app/splash/SplashViewController.h"
#include "platform/kit/controllers/Storyboard.h"

namespace ornivel {

void registerSplashScreens()
{
    const QString storyboard = QStringLiteral("Splash");
    const QString identifier = QStringLiteral("SplashViewController");
    Storyboard::registerFactory(storyboard, identifier, [] { return std::make_shared<SplashViewController>(); });
    Storyboard::registerInitial(storyboard, identifier);
}

} // namespace ornivel

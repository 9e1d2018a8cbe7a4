/*
 * Ties each web source's identifier to a factory in the one storyboard, so that a screen can be
 * asked for by name without its class being included. A factory makes a fresh controller on every
 * call; the Unsplash one gets no view model and makes its own on first use.
 */
#include "features/roads/sources/web/WebSourceScreens.h"

#include "features/roads/sources/web/DevianArtViewController.h"
#include "features/roads/sources/web/GoogleViewController.h"
#include "features/roads/sources/web/UnsplashViewController.h"
#include "platform/kit/controllers/Storyboard.h"
#include "ui/photolab/PhotoLabConfigurable.h"

namespace ornivel {

void registerWebSourceScreens()
{
    const QString& storyboard = PhotoLabConfigurable::kStoryboard;
    Storyboard::registerFactory(storyboard, DevianArtViewController::kIdentifier,
                                [] { return std::make_shared<DevianArtViewController>(); });
    Storyboard::registerFactory(storyboard, UnsplashViewController::kIdentifier,
                                [] { return std::make_shared<UnsplashViewController>(); });
    Storyboard::registerFactory(storyboard, GoogleViewController::kIdentifier,
                                [] { return std::make_shared<GoogleViewController>(); });
}

} // namespace ornivel

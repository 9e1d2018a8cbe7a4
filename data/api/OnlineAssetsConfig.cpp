/*
 * Picks the web picture services' hosts and credentials out of the application settings.
 */
#include "data/api/OnlineAssetsConfig.h"

#include "platform/settings/Settings.h"

namespace ornivel {

OnlineAssetsConfig OnlineAssetsConfig::fromSettings(const Settings& settings)
{
    // Values are matched by position, so their order must follow the struct's fields, which are
    // all QString.
    return {settings.deviantArtHost,   settings.deviantArtClientId, settings.deviantArtClientSecret,
            settings.unsplashHost,     settings.unsplashAccessKey,  settings.googleSearchHost};
}

} // namespace ornivel

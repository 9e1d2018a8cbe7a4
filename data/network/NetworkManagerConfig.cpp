/*
 * Picks the transport's values out of the app's settings by position, so their order must match
 * the member declarations.
 */
#include "data/network/NetworkManagerConfig.h"

#include "platform/settings/Settings.h"

namespace ornivel {

NetworkManagerConfig NetworkManagerConfig::fromSettings(const Settings& settings)
{
    return {settings.generationApiBaseURL, settings.feedbackBaseURL, settings.generationApiToken};
}

} // namespace ornivel

#pragma once

#include <QString>

namespace ornivel {

struct Settings;

// Where the web picture services live and the credentials the app presents to them; deployment
// settings, never compiled in. The client id, secret and access key are never logged.
struct OnlineAssetsConfig {
    QString deviantArtHost;         // serves "/oauth2/token" and "/api/v1/..."
    QString deviantArtClientId;
    QString deviantArtClientSecret;
    QString unsplashHost;           // serves "/search/photos"
    QString unsplashAccessKey;
    QString googleSearchHost;       // serves "/search"

    static OnlineAssetsConfig fromSettings(const Settings& settings);
};

} // namespace ornivel

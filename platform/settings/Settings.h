#pragma once

#include "platform/core/JsonFwd.h"

#include <QString>
#include <QStringList>

namespace ornivel {

// Deployment settings: where the remote services live, the keys and identifiers the app
// presents to them, and the links it opens. Read once at start from a JSON settings file,
// never compiled in. The file is one flat object whose keys are the member names below,
// each a text (adsTestDeviceIdentifiers: a list of texts, or one text); a missing key or null
// leaves the value empty. SettingsReport reads the file and reports every problem of it.
//
//   {
//     "generationApiBaseURL": "https://api.example.com/v1",
//     "feedbackBaseURL": "https://feedback.example.com",
//     "generationApiToken": "...",
//     "remoteConfigURL": "https://config.example.com/app.json",
//     "assetHost": "https://cdn.example.com/assets/",
//     ...
//   }
//
// The token, keys, client id and secrets are never logged: log redacted() instead.
struct Settings {
    // Generation and feedback services, remote configuration, asset host. Required.
    QString generationApiBaseURL;   // absolute http(s) URL ending in "/v1"; paths are appended directly
    QString feedbackBaseURL;        // absolute http(s) URL, no trailing "/"; "/feedback" is appended
    QString generationApiToken;     // secret; the generation API token, sent in the "Bearer" header
    QString remoteConfigURL;        // the remote-configuration document
    QString assetHost;              // base of every catalogue picture and video; ends with "/"

    // Web image services.
    QString deviantArtHost;
    QString deviantArtClientId;     // secret
    QString deviantArtClientSecret; // secret
    QString unsplashHost;
    QString unsplashAccessKey;      // secret
    QString googleSearchHost;

    // Platform SDKs.
    QString analyticsApiKey;        // secret
    QString usageAnalyticsApiKey;   // secret
    QString attributionAppToken;    // secret
    QStringList adsTestDeviceIdentifiers;
    QString supportChatApiKey;      // secret
    QString supportChatAppId;

    // Support and links.
    QString supportEmail;
    QString webAppLink;
    QString instagramLink;
    QString twitterLink;
    QString pinterestLink;
    QString discordLink;
    QString communityInviteURL;
    QString featureRequestBoardURL;
    QString featureRequestBoardToken; // secret
    QString termsOfServiceURL;
    QString privacyPolicyURL;         // the legal sheet and the consent flow
    QString communityGuidelinesURL;
    QString photoUploadTermsURL;
    QString photoUploadPrivacyPolicyURL;

    bool operator==(const Settings&) const = default;

    // The file to read: the --settings argument when given, else $ORNIVEL_SETTINGS, else
    // $XDG_CONFIG_HOME/ornivel/settings.json (~/.config/ornivel/settings.json).
    static QString resolvePath(const QString& commandLinePath = {});

    // The values of a settings object. Each key is read on its own: a value of the wrong type,
    // a value sent in a header (the token, keys, client id and secret) that holds a control
    // character, or an unknown key adds a line to problems and leaves the other values as they
    // are; a refused value stays empty. The lines name keys, never values.
    static Settings fromObject(const json::Value& object, QStringList& problems);

    // Names of required values that are empty, in declaration order.
    QStringList missingRequired() const;
    // One line for each value that is missing when required or present but malformed, such
    // as "assetHost must end with \"/\"". The lines name values, never show them.
    QStringList problems() const;
    // Whether every required value is present and well-formed: the services can be reached.
    bool requiredAreValid() const;

    // Every setting as "name: value", one per line, with secrets shown only as set or empty
    // and secret query values of links masked. The form to log or show.
    QString redacted() const;

    // The process-wide settings the app loaded at start; empty until set.
    static Settings shared();
    // Replaces the process-wide settings (at start, or in tests); returns the previous ones.
    static Settings setShared(Settings settings);
};

} // namespace ornivel

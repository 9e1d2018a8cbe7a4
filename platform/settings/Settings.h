#pragma once

#include "platform/core/Result.h"

#include <QString>
#include <QStringList>

namespace ornivel {

// Deployment settings: where the remote services live, the keys and identifiers the app
// presents to them, and the links it opens. Read once at start from a JSON settings file,
// never compiled in. The file is one flat object whose keys are the member names below,
// each a text (adsTestDeviceIdentifiers: a list of texts, or one text); a missing key or null
// leaves the value empty, unknown keys are reported and ignored.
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

    // Reads a settings file. Fails, with a message naming the file and what is wrong, when it
    // is missing, unreadable, not JSON, not an object, or holds a value that is not a text.
    static Result<Settings> load(const QString& path);

    // Names of required values that are empty, in declaration order.
    QStringList missingRequired() const;
    // One line for each value that is missing when required or present but malformed, such
    // as "assetHost must end with \"/\"". The lines name values, never show them.
    QStringList problems() const;

    // Every setting as "name: value", one per line, with secrets shown only as set or empty
    // and secret query values of links masked. The form to log or show.
    QString redacted() const;

    // The process-wide settings the app loaded at start; empty until set.
    static Settings shared();
    // Replaces the process-wide settings (at start, or in tests); returns the previous ones.
    static Settings setShared(Settings settings);
};

} // namespace ornivel

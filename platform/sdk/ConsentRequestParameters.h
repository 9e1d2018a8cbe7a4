#pragma once

#include <QString>

namespace ornivel {

// What a consent-information update is asked with.
struct ConsentRequestParameters {
    // Where the consent service places the user. Without an answer from a consent service the
    // local one cannot tell, so it asks everyone (as for the European Economic Area).
    enum class Geography { unknown, eea, notEea };

    // Answers of the local service for trying the app's paths (tests, local runs).
    struct DebugSettings {
        Geography geography = Geography::unknown;
        QString simulatedUpdateError; // non-empty: the update fails with this text
        QString simulatedLoadError;   // non-empty: loading the form fails with this text
    };

    // Users under the age of consent get no consent form (and no personalised ads).
    bool tagForUnderAgeOfConsent = false;
    DebugSettings debugSettings;
};

} // namespace ornivel

#pragma once

#include <QString>

namespace ornivel {

struct Settings;

// The deployment settings the transport needs; the app fills them from its settings file.
struct NetworkManagerConfig {
    QString generationApiBaseURL; // ends in "/v1"; endpoint paths are appended directly
    QString feedbackBaseURL;      // "/feedback" is appended directly
    QString generationApiToken;   // sent as the "Bearer" header, only under the generation prefix

    static NetworkManagerConfig fromSettings(const Settings& settings);
};

} // namespace ornivel

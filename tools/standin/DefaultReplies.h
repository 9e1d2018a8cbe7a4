#pragma once

#include "tools/standin/StandinRecord.h"
#include "tools/standin/StandinReply.h"

#include <QByteArray>
#include <QString>

namespace ornivel::standin {

// What the server knows besides the request when it answers by default.
struct ServiceState {
    QByteArray remoteConfig;  // the remote-configuration document
    QString assetsDir;        // the asset host's folder; empty serves nothing
};

// The answers of every service when no scripted reply is waiting (layout in StandinServer.h).
// Runs on server threads; keeps no state of its own.
class DefaultReplies {
public:
    static Reply answer(const Record& request, const ServiceState& state);

    static const QByteArray& feedbackAcknowledgement();  // the feedback service's body: not text

private:
    static Reply generation(const Record& request, const QString& endpoint);
    static Reply drawnPicture(const Record& request);
    static Reply upscale(const Record& request);
    static Reply batchUpscale(const Part& archive);
    static Reply faceFix(const Record& request);
    static Reply promptFromPicture(const Record& request);
    static Reply asset(const Record& request, const ServiceState& state);
};

} // namespace ornivel::standin

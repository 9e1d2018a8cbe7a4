#pragma once

// A stand-in of the remote services, for tests and local runs: an HTTP server on 127.0.0.1 that
// records every request and answers from scripted replies or from simple defaults. It is a test
// double, not part of the app.
//
// One server plays every service, each under its own prefix of baseUrl():
//
//   /v1/...                     generation service (the app's generation base URL is <base>/v1)
//     /ornivel/ios/generations, .../generations/guided, .../generations/variations,
//     /ornivel/ios/edits/remix, .../edits/inpaint, .../edits/face_swap, /ornivel/instruct/ios
//                                 -> PNG drawn from the form ("aspect_ratio" sets the size,
//                                    "seed" the colours)
//     /ornivel/ios/upscale        -> the uploaded "image" at twice its size, or for "images_zip"
//                                    a zip of every picture in the uploaded zip, enlarged
//     /maintenance/facefix/v1     -> the uploaded "image", retouched
//     /ornivel/ios/generations/image -> a plain-text prompt
//   /feedback-service/feedback  feedback service (its base URL is <base>/feedback-service)
//                                 -> a small body that is not text
//   /remote-config              remote-configuration document (setRemoteConfig, else {})
//   /assets/<path>              asset host: files of setAssetsDir(), read-only; a path that would
//                                 leave the folder answers 403
//   /art-community/...          art-community API: /oauth2/token (HTTP Basic client credentials),
//                                 /api/v1/oauth2/browse/tags, /api/v1/oauth2/browse/tags/search
//                                 (Bearer token) -> a token, pages of results, tag names
//   /stock-photos/search/photos stock-photo search ("Client-ID" key) -> pages of photos
//   /web-search/search          web image search -> an HTML page of result lines
//   /web-pictures/<name>.png    the pictures those results name, drawn at ?w= x ?h=
//   (details and the word that finds nothing: WebServiceReplies.h)
//
// Unknown paths answer 404, a known path with the wrong method 405, an unreadable upload 400 with
// a text. Scripted replies (enqueue) take precedence over every default.

#include "tools/standin/StandinRecord.h"
#include "tools/standin/StandinReply.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

namespace ornivel::standin {

class StandinServer {
public:
    StandinServer();
    ~StandinServer();  // stops on destruction
    StandinServer(const StandinServer&) = delete;
    StandinServer& operator=(const StandinServer&) = delete;

    // Listens on 127.0.0.1 only, on a thread of its own; 0 picks a free port. False when the
    // port cannot be bound or the server is already running.
    bool start(quint16 port = 0);
    // Ends every open connection and waits for the server thread. Safe to call twice.
    void stop();
    bool isRunning() const;
    quint16 port() const;

    QString baseUrl() const;            // "http://127.0.0.1:PORT"
    QString generationBaseUrl() const;  // baseUrl() + "/v1"
    QString feedbackBaseUrl() const;    // baseUrl() + "/feedback-service"; the app appends "/feedback"
    QString remoteConfigUrl() const;    // baseUrl() + "/remote-config"
    QString assetsBaseUrl() const;      // baseUrl() + "/assets/" (ends with a slash)
    QString artCommunityBaseUrl() const;  // baseUrl() + "/art-community"
    QString stockPhotoBaseUrl() const;    // baseUrl() + "/stock-photos"
    QString webSearchBaseUrl() const;     // baseUrl() + "/web-search"

    // Replies for one exact path (no query), used first in, first out, before the defaults.
    // A dropped reply also drops the client's identical resend that follows it on that path
    // (Qt resends once after a connection closed without a byte); both attempts are recorded.
    void enqueue(const QString& path, Reply reply);
    void clearReplies();

    QList<Record> records() const;
    void clearRecords();
    // Runs the Qt event loop until at least count requests were recorded; false on time-out.
    bool waitForRecords(int count, int timeoutMs = 5000);

    void setRemoteConfig(const QByteArray& json);
    void setAssetsDir(const QString& dir);

    // Called on a server thread for every request, after it is recorded and before it is
    // answered; calls never overlap. Used by the program to write its record file.
    void setRecordListener(std::function<void(const Record&)> listener);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace ornivel::standin

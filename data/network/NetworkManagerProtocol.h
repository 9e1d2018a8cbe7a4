#pragma once

#include "data/network/ApiEndpoint.h"
#include "data/network/FileMultipartParam.h"
#include "data/network/NetworkError.h"
#include "data/network/ReplyBody.h"
#include "data/network/SessionTaskGroup.h"
#include "platform/core/Result.h"

#include <nlohmann/json_fwd.hpp>

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>

namespace ornivel {

using NetworkResult = Result<QByteArray, NetworkError>;
using NetworkCompletion = std::function<void(NetworkResult)>;
using NetworkHeaders = QMap<QString, QString>;
// Where a reply's body is: its file, or memory when the file could not take it.
using NetworkFileResult = Result<ReplyBody, NetworkError>;
using NetworkFileCompletion = std::function<void(NetworkFileResult)>;

// The app's HTTP transport. Every operation is called on the main thread and returns at once;
// its completion runs exactly once, later, on the main thread.
class NetworkManagerProtocol {
public:
    virtual ~NetworkManagerProtocol() = default;

    // A multipart POST to an endpoint, under the feedback base when isFeedback is true and the
    // generation base otherwise. Each entry of the JSON object parameters becomes a text part;
    // each file becomes a file part, in list order.
    virtual void uploadMultipart(bool isFeedback, ApiEndpoint endpoint, const std::optional<NetworkHeaders>& headers,
                                 const nlohmann::json& parameters, const std::optional<QList<FileMultipartParam>>& files,
                                 NetworkCompletion completion) = 0;
    // The same upload with the reply's body written to replyFile as it arrives, never held in
    // memory whole; success gives that file. A body the file cannot take (a full disk) goes on in
    // memory, within the upload cap, and success gives it with why: a result paid for is never
    // lost to the disk. The reply is mapped as every upload's; on a failure the file is removed.
    virtual void uploadMultipartToFile(bool isFeedback, ApiEndpoint endpoint, const std::optional<NetworkHeaders>& headers,
                                       const nlohmann::json& parameters, const std::optional<QList<FileMultipartParam>>& files,
                                       const QString& replyFile, NetworkFileCompletion completion) = 0;
    // Plain requests to an absolute URL text, the reply body handed back as bytes.
    virtual void post(const QString& url, NetworkCompletion completion) = 0;
    // The same POST with headers (credentials of web services travel in headers, never the query).
    virtual void post(const QString& url, const NetworkHeaders& headers, NetworkCompletion completion) = 0;
    virtual void get(const QString& url, const std::optional<NetworkHeaders>& headers, NetworkCompletion completion) = 0;

    // Cancels the running requests of the given groups; each ends with a cancellation error.
    virtual void cancelSessionTasks(const SessionTaskGroups& groups) = 0;
};

} // namespace ornivel

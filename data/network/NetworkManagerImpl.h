#pragma once

#include "data/network/GenerationTokenAdapter.h"
#include "data/network/NetworkManagerConfig.h"
#include "data/network/NetworkManagerProtocol.h"
#include "platform/http/HttpReply.h"

#include <chrono>
#include <memory>

namespace ornivel {

class HttpSession;

// The transport over the shared HTTP session. Uploads pass through the token adapter and end on
// either of two limits: 60 seconds without a byte either way (uploadTimeout, below) and 180 seconds
// in all for the reply to be whole (the session's HttpSession::defaultUploadDeadline). Plain
// requests use the session's defaults (60 seconds idle, 60 in all) and no adapter.
//
// Reply mapping of uploads, first rule that applies:
//   the service's address could not be reached (host not found, connection refused) ->
//   serviceUnreachable(its settings key and address) while the machine is online, InternetNotAvailable
//   when it is not; the client failed otherwise -> that error; a 401 or 403 that is not one of the service's numbered errors
//   -> settingsRefused(the key the service refused); a non-2xx reply with a UTF-8 text body -> custom(text);
//   any other non-2xx reply -> the client's status error; an empty body -> noData;
//   a UTF-8 text body -> custom(text); otherwise -> the body bytes.
// A reply written to a file is mapped the same way when it is small enough to be a message of the
// service (it is read back for that); a larger one is a refused status when not 2xx and the file
// otherwise. A failure removes the file.
// Plain requests: the client failed -> that error; non-2xx -> the client's status error;
// an empty body -> noData; otherwise -> the body bytes (text included).
class NetworkManagerImpl : public NetworkManagerProtocol {
public:
    static constexpr std::chrono::seconds uploadTimeout{60};
    // The largest reply written to a file that is still read back to tell a message of the service.
    static constexpr qint64 maxMessageBytes = 1024 * 1024;

    // The settings an upload's failure is told by: the key a 401 or 403 refuses, and the key and
    // value of the address it went to.
    struct Service {
        QString refusedKey;
        QString addressKey;
        QString address;
    };

    NetworkManagerImpl(std::shared_ptr<HttpSession> session, NetworkManagerConfig config);

    void uploadMultipart(bool isFeedback, ApiEndpoint endpoint, const std::optional<NetworkHeaders>& headers,
                         const nlohmann::json& parameters, const std::optional<QList<FileMultipartParam>>& files,
                         NetworkCompletion completion) override;
    void uploadMultipartToFile(bool isFeedback, ApiEndpoint endpoint, const std::optional<NetworkHeaders>& headers,
                               const nlohmann::json& parameters, const std::optional<QList<FileMultipartParam>>& files,
                               const QString& replyFile, NetworkFileCompletion completion) override;
    void post(const QString& url, NetworkCompletion completion) override;
    void post(const QString& url, const NetworkHeaders& headers, NetworkCompletion completion) override;
    void get(const QString& url, const std::optional<NetworkHeaders>& headers, NetworkCompletion completion) override;
    void cancelSessionTasks(const SessionTaskGroups& groups) override;

    // The base chosen by isFeedback followed directly by the endpoint's path.
    QString uploadUrl(bool isFeedback, ApiEndpoint endpoint) const;

    // Non-2xx: a text body is the service's error (custom), anything else (no body, bytes, an HTML
    // page) the refused status. 2xx: no body is noData, a web page a failure of its own, other text
    // custom, bytes the result.
    static NetworkResult mapUploadReply(const Result<HttpReply, HttpError>& reply, const Service& service);
    static NetworkResult mapPlainReply(const Result<HttpReply, HttpError>& reply);
    static NetworkFileResult mapUploadFileReply(const Result<HttpReply, HttpError>& reply, const Service& service);
    Service service(bool isFeedback) const;

private:
    void upload(bool isFeedback, ApiEndpoint endpoint, const std::optional<NetworkHeaders>& headers,
                const nlohmann::json& parameters, const std::optional<QList<FileMultipartParam>>& files,
                const QString& replyFile, std::function<void(Result<HttpReply, HttpError>)> completion);

    std::shared_ptr<HttpSession> m_session;
    NetworkManagerConfig m_config;
    GenerationTokenAdapter m_tokenAdapter;
};

} // namespace ornivel

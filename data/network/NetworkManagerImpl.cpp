#include "data/network/NetworkManagerImpl.h"

#include "data/network/CheckInternet.h"
#include "data/network/ErrorCodeTable.h"
#include "data/network/WebPage.h"
#include "platform/core/JsonFormFields.h"
#include "platform/http/HttpSession.h"
#include "platform/http/MultipartForm.h"
#include "platform/settings/SecretMask.h"

#include <QFile>
#include <QStringDecoder>

namespace ornivel {

namespace {

// The body as text only when it is really text: valid UTF-8 without NULs or other control
// bytes (tab and line ends allowed). Archives and images often decode as UTF-8 by chance.
std::optional<QString> serviceText(const QByteArray& body)
{
    for (const char c : body) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\n') || byte == 0x7f) return std::nullopt;
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(body);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

// A 401 or 403 says the service will not serve what the settings gave it: the settings' fault,
// unless the body is one of the service's numbered errors, which says its own word.
std::optional<OrnivelError> settingsRefusal(int status, const std::optional<QString>& text, const QString& key)
{
    if (status != 401 && status != 403) return std::nullopt;
    if (text && errorCodeTable().contains(serviceErrorCode(*text))) return std::nullopt;
    return OrnivelError::settingsRefused(key, status);
}

// A service whose address cannot be reached while the machine is online is the address's fault,
// said with the setting it came from; offline, the network's.
NetworkError transportFailure(const HttpError& error, const NetworkManagerImpl::Service& service)
{
    if (!error.unreachable()) return error;
    if (!CheckInternet::isOnline()) return OrnivelError::InternetNotAvailable();
    return OrnivelError::serviceUnreachable(service.addressKey, maskSecretsInUrl(QUrl(service.address)), error.reason());
}

HttpTaskKinds taskKinds(const SessionTaskGroups& groups)
{
    HttpTaskKinds kinds;
    if (groups.contains(SessionTaskGroup::dataTasks)) kinds |= HttpTaskKind::Plain;
    if (groups.contains(SessionTaskGroup::uploadTasks)) kinds |= HttpTaskKind::Upload;
    if (groups.contains(SessionTaskGroup::downloadTasks)) kinds |= HttpTaskKind::Download;
    return kinds;
}

void printUrlLine(const QString& url)
{
    // Keys and tokens some web services take in the query never reach the console.
    qInfo().noquote() << QStringLiteral("URL => ") + maskSecretsInUrl(QUrl(url));
}

} // namespace

NetworkManagerImpl::NetworkManagerImpl(std::shared_ptr<HttpSession> session, NetworkManagerConfig config)
    : m_session(std::move(session)),
      m_config(std::move(config)),
      m_tokenAdapter(m_config.generationApiBaseURL, m_config.generationApiToken)
{
}

QString NetworkManagerImpl::uploadUrl(bool isFeedback, ApiEndpoint endpoint) const
{
    return (isFeedback ? m_config.feedbackBaseURL : m_config.generationApiBaseURL) + path(endpoint);
}

void NetworkManagerImpl::uploadMultipart(bool isFeedback, ApiEndpoint endpoint,
                                         const std::optional<NetworkHeaders>& headers,
                                         const nlohmann::json& parameters,
                                         const std::optional<QList<FileMultipartParam>>& files,
                                         NetworkCompletion completion)
{
    upload(isFeedback, endpoint, headers, parameters, files, QString(),
           [target = service(isFeedback), completion = std::move(completion)](Result<HttpReply, HttpError> reply) {
               completion(mapUploadReply(reply, target));
           });
}

void NetworkManagerImpl::uploadMultipartToFile(bool isFeedback, ApiEndpoint endpoint,
                                               const std::optional<NetworkHeaders>& headers,
                                               const nlohmann::json& parameters,
                                               const std::optional<QList<FileMultipartParam>>& files,
                                               const QString& replyFile, NetworkFileCompletion completion)
{
    upload(isFeedback, endpoint, headers, parameters, files, replyFile,
           [target = service(isFeedback), completion = std::move(completion)](Result<HttpReply, HttpError> reply) {
               completion(mapUploadFileReply(reply, target));
           });
}

void NetworkManagerImpl::upload(bool isFeedback, ApiEndpoint endpoint, const std::optional<NetworkHeaders>& headers,
                                const nlohmann::json& parameters, const std::optional<QList<FileMultipartParam>>& files,
                                const QString& replyFile, std::function<void(Result<HttpReply, HttpError>)> completion)
{
    MultipartForm form;
    // A map that cannot travel as text parts (not an object, a number that is not finite)
    // sends none; the request still goes out.
    if (const auto fields = json::toFormFields(parameters); fields.isSuccess())
        for (const json::FormField& field : fields.value()) form.addText(field.name, field.value);
    for (const FileMultipartParam& file : files.value_or(QList<FileMultipartParam>{})) {
        if (file.sourceFile.isEmpty()) form.addFile(file.parameterName, file.fileName, file.mimeType, file.data);
        else form.addFileFromPath(file.parameterName, file.fileName, file.mimeType, file.sourceFile);
    }

    HttpRequestOptions options;
    options.headers = headers.value_or(NetworkHeaders{});
    options.timeout = uploadTimeout;
    options.adapter = &m_tokenAdapter;
    options.replyFile = replyFile;
    options.memoryWhenFileFails = !replyFile.isEmpty();
    m_session->upload(uploadUrl(isFeedback, endpoint), form, options, std::move(completion));
}

void NetworkManagerImpl::post(const QString& url, NetworkCompletion completion)
{
    post(url, NetworkHeaders{}, std::move(completion));
}

void NetworkManagerImpl::post(const QString& url, const NetworkHeaders& headers, NetworkCompletion completion)
{
    m_session->post(url, headers, [url, completion = std::move(completion)](Result<HttpReply, HttpError> reply) {
        printUrlLine(url);
        completion(mapPlainReply(reply));
    });
}

void NetworkManagerImpl::get(const QString& url, const std::optional<NetworkHeaders>& headers,
                             NetworkCompletion completion)
{
    m_session->get(url, headers.value_or(NetworkHeaders{}),
                   [url, completion = std::move(completion)](Result<HttpReply, HttpError> reply) {
                       printUrlLine(url);
                       completion(mapPlainReply(reply));
                   });
}

void NetworkManagerImpl::cancelSessionTasks(const SessionTaskGroups& groups)
{
    m_session->cancel(taskKinds(groups));
}

NetworkManagerImpl::Service NetworkManagerImpl::service(bool isFeedback) const
{
    // The token goes to the generation service alone; the feedback service is told only by its address.
    if (isFeedback) return {QStringLiteral("feedbackBaseURL"), QStringLiteral("feedbackBaseURL"), m_config.feedbackBaseURL};
    return {QStringLiteral("generationApiToken"), QStringLiteral("generationApiBaseURL"), m_config.generationApiBaseURL};
}

NetworkResult NetworkManagerImpl::mapUploadReply(const Result<HttpReply, HttpError>& result, const Service& service)
{
    if (result.isFailure()) return NetworkResult::failure(transportFailure(result.error(), service));
    const HttpReply& reply = result.value();
    const auto text = reply.body.isEmpty() ? std::nullopt : serviceText(reply.body);
    if (auto refused = settingsRefusal(reply.statusCode, text, service.refusedKey)) return NetworkResult::failure(*refused);
    const bool webPage = text && WebPage::isPage(reply.header("Content-Type"), *text);
    // A refused status is never a success; its text still reaches the caller (the service's
    // numbered errors are JSON text), unless it is a web page.
    if (!reply.hasSuccessStatus())
        return NetworkResult::failure(text && !webPage
                                          ? NetworkError::refusedReply(OrnivelError::custom(*text), reply.statusCode)
                                          : NetworkError(HttpError::status(reply.statusCode)));
    if (reply.body.isEmpty()) return NetworkResult::failure(OrnivelError::noData());
    if (webPage)
        return NetworkResult::failure(HttpError::make(HttpError::Kind::Other, QStringLiteral("The server answered with a web page."),
                                                      reply.statusCode));
    if (text) return NetworkResult::failure(OrnivelError::custom(*text));
    return NetworkResult::success(reply.body);
}

NetworkFileResult NetworkManagerImpl::mapUploadFileReply(const Result<HttpReply, HttpError>& result,
                                                         const Service& service)
{
    if (result.isFailure()) return NetworkFileResult::failure(transportFailure(result.error(), service));
    HttpReply reply = result.value();
    if (reply.bodyFile.isEmpty()) {
        // Its file could not take it: the body is mapped from memory as every upload's reply.
        const NetworkResult mapped = mapUploadReply(result, service);
        if (mapped.isFailure()) return NetworkFileResult::failure(mapped.error());
        return NetworkFileResult::success({QString(), mapped.value(), reply.bodyFileError});
    }
    const auto refuse = [&reply](NetworkError error) {
        QFile::remove(reply.bodyFile);
        return NetworkFileResult::failure(std::move(error));
    };
    // No message of the service is this large: a refused status, or the result.
    if (reply.bodyFileSize > maxMessageBytes) {
        if (auto refused = settingsRefusal(reply.statusCode, std::nullopt, service.refusedKey)) return refuse(*refused);
        if (!reply.hasSuccessStatus()) return refuse(HttpError::status(reply.statusCode));
        return NetworkFileResult::success({reply.bodyFile, {}, {}});
    }
    QFile file(reply.bodyFile);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(HttpError::make(HttpError::Kind::LocalFailure,
                                      QStringLiteral("Cannot read the reply back from %1: %2").arg(reply.bodyFile, file.errorString())));
    reply.body = file.readAll();
    if (reply.body.size() != reply.bodyFileSize)
        return refuse(HttpError::make(HttpError::Kind::LocalFailure, QStringLiteral("Cannot read the reply back from %1").arg(reply.bodyFile)));
    const NetworkResult mapped = mapUploadReply(Result<HttpReply, HttpError>::success(reply), service);
    if (mapped.isFailure()) return refuse(mapped.error());
    return NetworkFileResult::success({reply.bodyFile, {}, {}});
}

NetworkResult NetworkManagerImpl::mapPlainReply(const Result<HttpReply, HttpError>& result)
{
    if (result.isFailure()) return NetworkResult::failure(result.error());
    const HttpReply& reply = result.value();
    if (!reply.hasSuccessStatus()) return NetworkResult::failure(HttpError::status(reply.statusCode));
    if (reply.body.isEmpty()) return NetworkResult::failure(OrnivelError::noData());
    return NetworkResult::success(reply.body);
}

} // namespace ornivel

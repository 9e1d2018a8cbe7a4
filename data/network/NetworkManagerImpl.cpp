#include "data/network/NetworkManagerImpl.h"

#include "data/network/HtmlElements.h"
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

// Past any byte order mark and white space from at.
qsizetype pastBlanks(const QString& text, qsizetype at)
{
    while (at < text.size() && (text.at(at).isSpace() || text.at(at) == QChar(0xFEFF))) ++at;
    return at;
}

// Where the first markup of a text starts: past blanks, comments and an XML prolog or other
// processing instructions. An unclosed comment or prolog is where it starts.
qsizetype firstMarkup(const QString& text)
{
    qsizetype at = pastBlanks(text, 0);
    for (;;) {
        const QStringView rest = QStringView(text).mid(at);
        QStringView close;
        if (rest.startsWith(u"<!--")) close = u"-->";
        else if (rest.startsWith(u"<?")) close = u"?>";
        else return at;
        const qsizetype closed = rest.indexOf(close, 2);
        if (closed < 0) return at;
        at = pastBlanks(text, at + closed + close.size());
    }
}

// Whether the markup at the start is a tag of an HTML element that a page would begin with: a
// start or end tag, closed by '>', of an element that is void, that only a whole document has
// (html, head, body), or whose end tag follows. "<a cat>" or "<header> of a cat" is a prompt.
bool startsWithElement(QStringView markup)
{
    if (!markup.startsWith(u'<')) return false;
    const bool endTag = markup.startsWith(u"</");
    qsizetype after = endTag ? 2 : 1;
    const qsizetype nameStart = after;
    while (after < markup.size() && markup.at(after).isLetterOrNumber() && markup.at(after).unicode() < 0x80) ++after;
    const QStringView name = markup.mid(nameStart, after - nameStart);
    if (name.isEmpty() || !name.front().isLetter()) return false;
    if (after < markup.size() && markup.at(after) != u'>' && markup.at(after) != u'/' && !markup.at(after).isSpace()) return false;
    if (markup.indexOf(u'>', after) < 0) return false;
    const unsigned traits = HtmlElements::traits(name);
    if (!(traits & HtmlElements::Known)) return false;
    if (endTag || (traits & (HtmlElements::Void | HtmlElements::Document))) return true;
    return markup.indexOf(QStringLiteral("</") + name.toString(), after, Qt::CaseInsensitive) >= 0;
}

// An HTML page (a proxy's or a web server's error page) is never a message of the service, even
// when it is text: its markup means nothing to the user. A page is known by its markup: a comment
// or an element first (past a byte order mark and blanks), a doctype or an element after its
// comments and prolog; or, where the reply says it is HTML, by starting with any markup at all.
bool isWebPage(const HttpReply& reply, const QString& text)
{
    const QStringView start = QStringView(text).mid(pastBlanks(text, 0));
    if (start.startsWith(u"<!--") && start.indexOf(u"-->", 4) >= 0) return true;
    const QStringView markup = QStringView(text).mid(firstMarkup(text));
    if (markup.startsWith(u"<!doctype html", Qt::CaseInsensitive) || startsWithElement(markup)) return true;
    const QByteArray type = reply.header("Content-Type").trimmed().toLower();
    return start.startsWith(u'<') && (type.startsWith("text/html") || type.startsWith("application/xhtml"));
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
           [completion = std::move(completion)](Result<HttpReply, HttpError> reply) { completion(mapUploadReply(reply)); });
}

void NetworkManagerImpl::uploadMultipartToFile(bool isFeedback, ApiEndpoint endpoint,
                                               const std::optional<NetworkHeaders>& headers,
                                               const nlohmann::json& parameters,
                                               const std::optional<QList<FileMultipartParam>>& files,
                                               const QString& replyFile, NetworkFileCompletion completion)
{
    upload(isFeedback, endpoint, headers, parameters, files, replyFile,
           [completion = std::move(completion)](Result<HttpReply, HttpError> reply) { completion(mapUploadFileReply(reply)); });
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

NetworkResult NetworkManagerImpl::mapUploadReply(const Result<HttpReply, HttpError>& result)
{
    if (result.isFailure()) return NetworkResult::failure(result.error());
    const HttpReply& reply = result.value();
    const auto text = reply.body.isEmpty() ? std::nullopt : serviceText(reply.body);
    const bool webPage = text && isWebPage(reply, *text);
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

NetworkFileResult NetworkManagerImpl::mapUploadFileReply(const Result<HttpReply, HttpError>& result)
{
    if (result.isFailure()) return NetworkFileResult::failure(result.error());
    HttpReply reply = result.value();
    const auto refuse = [&reply](NetworkError error) {
        QFile::remove(reply.bodyFile);
        return NetworkFileResult::failure(std::move(error));
    };
    // No message of the service is this large: a refused status, or the result.
    if (reply.bodyFileSize > maxMessageBytes) {
        if (!reply.hasSuccessStatus()) return refuse(HttpError::status(reply.statusCode));
        return NetworkFileResult::success(reply.bodyFile);
    }
    QFile file(reply.bodyFile);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(HttpError::make(HttpError::Kind::LocalFailure,
                                      QStringLiteral("Cannot read the reply back from %1: %2").arg(reply.bodyFile, file.errorString())));
    reply.body = file.readAll();
    if (reply.body.size() != reply.bodyFileSize)
        return refuse(HttpError::make(HttpError::Kind::LocalFailure, QStringLiteral("Cannot read the reply back from %1").arg(reply.bodyFile)));
    const NetworkResult mapped = mapUploadReply(Result<HttpReply, HttpError>::success(reply));
    if (mapped.isFailure()) return refuse(mapped.error());
    return NetworkFileResult::success(reply.bodyFile);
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

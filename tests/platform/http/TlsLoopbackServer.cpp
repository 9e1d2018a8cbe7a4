/*
 * Runs an HTTPS server on a thread of its own, with a certificate made in memory, so tests can
 * watch a client refuse it. start() makes the certificate for the chosen kind, limits the protocol
 * if asked, sets the handlers, binds a free port and waits until the server listens. The handlers
 * and the test share Impl, whose request count is atomic for that reason. The destructor stops the
 * server before it joins the thread.
 */
#include "tests/platform/http/TlsLoopbackServer.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <thread>

namespace ornivel::test {

namespace {

struct KeyAndCertificate {
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;

    // OpenSSL's free functions accept null, so a half-made pair can be released too.
    ~KeyAndCertificate()
    {
        X509_free(certificate);
        EVP_PKEY_free(key);
    }
};

// A self-signed certificate for the given subject alternative name, valid from notBefore to
// notAfter seconds from now.
bool makeCertificate(KeyAndCertificate& made, const char* commonName, const char* altName, long notBefore, long notAfter)
{
    made.key = EVP_EC_gen("P-256");
    made.certificate = X509_new();
    if (!made.key || !made.certificate) return false;
    X509* cert = made.certificate;
    // The field counts from zero, so 2 means version 3, which extensions require.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), notBefore);
    X509_gmtime_adj(X509_getm_notAfter(cert), notAfter);
    X509_set_pubkey(cert, made.key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    // Using the subject as issuer makes the certificate self-signed.
    X509_set_issuer_name(cert, name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, altName);
    if (!extension) return false;
    X509_add_ext(cert, extension, -1);
    // The certificate keeps its own copy, so this one is freed here.
    X509_EXTENSION_free(extension);
    // Signing comes last because the signature covers all the fields set above. It returns the
    // signature's size, or 0 on failure.
    return X509_sign(cert, made.key, EVP_sha256()) > 0;
}

constexpr long kDay = 24 * 60 * 60;

} // namespace

struct TlsLoopbackServer::Impl {
    Kind kind;
    KeyAndCertificate credentials;
    std::unique_ptr<httplib::SSLServer> http;
    std::thread thread;
    int port = 0;
    std::atomic<int> requests{0};
    std::string body = "{}";
    std::string contentType = "application/json";
};

TlsLoopbackServer::TlsLoopbackServer(Kind kind) : d(std::make_unique<Impl>())
{
    d->kind = kind;
}

TlsLoopbackServer::~TlsLoopbackServer()
{
    if (d->http) d->http->stop();
    // Destroying a thread that is still joinable would end the program.
    if (d->thread.joinable()) d->thread.join();
}

void TlsLoopbackServer::setReply(const QByteArray& body, const QString& contentType)
{
    d->body = body.toStdString();
    d->contentType = contentType.toStdString();
}

bool TlsLoopbackServer::start()
{
    const bool other = d->kind == Kind::otherHost;
    const bool expired = d->kind == Kind::expired;
    // Expired means valid from 400 to 30 days ago; the other kinds run from yesterday to a year
    // ahead.
    if (!makeCertificate(d->credentials, other ? "other.example" : "127.0.0.1", other ? "DNS:other.example" : "IP:127.0.0.1",
                         expired ? -400 * kDay : -kDay, expired ? -30 * kDay : 365 * kDay))
        return false;
    d->http = std::make_unique<httplib::SSLServer>(d->credentials.certificate, d->credentials.key);
    if (!d->http->is_valid()) return false;
    if (d->kind == Kind::tls10Only) {
        SSL_CTX* context = d->http->ssl_context();
        // OpenSSL 3 refuses TLS 1.0 at security levels above 0.
        SSL_CTX_set_security_level(context, 0);
        SSL_CTX_set_min_proto_version(context, TLS1_VERSION);
        SSL_CTX_set_max_proto_version(context, TLS1_VERSION);
    }
    Impl* impl = d.get();
    const auto answer = [impl](const httplib::Request&, httplib::Response& res) {
        ++impl->requests;
        res.set_content(impl->body, impl->contentType);
    };
    d->http->Get(".*", answer);
    d->http->Post(".*", [answer](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader&) {
        answer(req, res);
    });
    // Binding before the thread starts makes the port known to the caller.
    d->port = d->http->bind_to_any_port("127.0.0.1");
    if (d->port <= 0) return false;
    d->thread = std::thread([server = d->http.get()] { server->listen_after_bind(); });
    // Polls about 5000 times at 1 ms, so start() gives up after some five seconds and returns
    // false.
    for (int i = 0; i < 5000 && !d->http->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return d->http->is_running();
}

QString TlsLoopbackServer::baseUrl() const { return QStringLiteral("https://127.0.0.1:%1").arg(d->port); }
int TlsLoopbackServer::port() const { return d->port; }
int TlsLoopbackServer::requestCount() const { return d->requests.load(); }

} // namespace ornivel::test

// A TLS handshake the session refuses sends nothing and says why on the console, with the host.
#include "platform/core/Diagnostics.h"
#include "platform/http/MultipartForm.h"
#include "tests/platform/http/HttpTestSupport.h"
#include "tests/platform/http/TlsLoopbackServer.h"

using namespace ornivel;
using namespace ornivel::test;

// Four kinds of server, each tried with a get and an upload, make eight refused handshakes. Having
// a body to send must not change the outcome.
TEST(HttpTls, ARefusedHandshakePrintsOneLineWithTheHostAndItsCause)
{
    QStringList lines;
    const auto previous = Diagnostics::setSink([&lines](const QString& line) { lines.append(line); });
    struct Case {
        const char* name;
        TlsLoopbackServer::Kind kind;
        const char* cause; // words of the cause the line gives
    };
    // The other host's and the expired certificate are self-signed too, yet the line must name
    // their own fault. The last case fails on the protocol version, before any certificate is
    // judged, so only the handshake can be named.
    const Case cases[] = {
        {"self-signed", TlsLoopbackServer::Kind::selfSigned, "self-signed"},
        {"another host's", TlsLoopbackServer::Kind::otherHost, "host name did not match"},
        {"expired", TlsLoopbackServer::Kind::expired, "expired"},
        {"TLS 1.0 only", TlsLoopbackServer::Kind::tls10Only, "handshake"},
    };
    for (const Case& c : cases) {
        for (const bool upload : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (upload ? ", upload" : ", get"));
            // A new server and session for each pass start the request count at zero and leave no
            // earlier connection to reuse.
            TlsLoopbackServer server(c.kind);
            ASSERT_TRUE(server.start());
            HttpSession session;
            lines.clear();
            Received received;
            if (upload) {
                MultipartForm form;
                form.addText("prompt", "a kite over the dunes");
                session.upload(server.baseUrl() + "/v1/generations", form, {}, received.completion());
            } else {
                session.get(server.baseUrl() + "/search", {}, received.completion());
            }
            ASSERT_TRUE(received.wait(20'000));
            ASSERT_TRUE(received.result->isFailure()) << received.reply().statusCode;
            EXPECT_EQ(received.error().kind, HttpError::Kind::Connection);
            // The server counts HTTP requests, not connections: a connection may be opened, but
            // neither the path nor the prompt may follow it.
            EXPECT_EQ(server.requestCount(), 0) << "nothing reached the server";
            ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
            const QString& line = lines.first();
            // The port differs between servers, so it ties the line to this pass.
            EXPECT_TRUE(line.contains(QStringLiteral("TLS with 127.0.0.1:%1 failed: ").arg(server.port()))) << line.toStdString();
            EXPECT_TRUE(line.contains(QLatin1String(c.cause), Qt::CaseInsensitive)) << line.toStdString();
            EXPECT_FALSE(line.endsWith(QLatin1String("failed: "))) << line.toStdString();
        }
    }
    Diagnostics::setSink(previous);
}

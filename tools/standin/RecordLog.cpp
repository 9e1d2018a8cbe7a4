/*
 * Turns requests into lines of JSON and appends them to a file. open() has to succeed first;
 * append() then has jsonLine() build the text, in which secret values are hashed and files or
 * large bodies reduced to a digest, and writes it under the mutex. jsonLine() needs no open file
 * and can be used alone.
 */
#include "tools/standin/RecordLog.h"

#include "platform/settings/SecretMask.h"

#include <QCryptographicHash>
#include <QStringList>
#include <QUrl>
#include <QStringDecoder>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ornivel::standin {

namespace {

// Longer bodies are described by size, digest and first bytes even when they are text.
constexpr qsizetype maxBodyText = 64 * 1024;

std::string utf8(const QString& s)
{
    return s.toStdString();
}

std::string sha256(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString();
}

bool isUtf8Text(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    // The text itself is not needed; decoding only serves to set the decoder's error flag.
    [[maybe_unused]] const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

void describeBytes(nlohmann::json& out, const QByteArray& bytes)
{
    out["size"] = bytes.size();
    out["sha256"] = sha256(bytes);
    out["head"] = bytes.left(RecordLog::headBytes).toBase64().toStdString();
}

// Equal secrets give equal hashes, so a test can still check which value was sent. The prefix
// marks the text as a hash.
std::string hashed(const QString& value)
{
    return "sha256:" + sha256(value.toUtf8());
}

bool isSecretHeader(const QString& name)
{
    // These names are lower case and compared exactly, which fits the lower-cased keys in
    // Record::headers.
    static const QStringList credentialHeaders = {QStringLiteral("bearer"), QStringLiteral("authorization"),
                                                  QStringLiteral("proxy-authorization"), QStringLiteral("cookie")};
    return credentialHeaders.contains(name) || ornivel::isSecretName(name);
}

// "a=1&client_secret=s" with the value of every secret-looking name hashed; names, order and the
// other values stay as sent.
QString maskedPairs(const QString& text)
{
    QStringList items = text.split(QLatin1Char('&'));
    for (QString& item : items) {
        const qsizetype equals = item.indexOf(QLatin1Char('='));
        if (equals < 0) continue;
        // The name is decoded before the check, so that "client%5Fsecret" is recognised as
        // client_secret.
        const QString name = QUrl::fromPercentEncoding(item.left(equals).toUtf8());
        if (!ornivel::isSecretName(name)) continue;
        // The hash is taken of the decoded value, so it matches the hash of the secret itself
        // however it was escaped.
        const QString value = QUrl::fromPercentEncoding(item.mid(equals + 1).toUtf8());
        item = item.left(equals + 1) + QString::fromStdString(hashed(value));
    }
    return items.join(QLatin1Char('&'));
}

} // namespace

bool RecordLog::open(const QString& path)
{
    // Only the user who runs the stand-in may read what the app sent it, also when the file is
    // older than this run.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    // The mode given to open() counts only for a newly created file; fchmod() applies it to an
    // existing one too.
    if (fd < 0 || ::fchmod(fd, 0600) != 0) {
        // errno is read before close(), which could overwrite it.
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        if (fd >= 0) ::close(fd);
        return false;
    }
    // With AutoCloseHandle the descriptor belongs to m_file and is closed along with it.
    if (m_file.open(fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle)) return true;
    m_error = m_file.errorString();
    ::close(fd);
    return false;
}

void RecordLog::append(const Record& record)
{
    // The line is built before the lock is taken, so hashing a large upload does not hold up other
    // threads; the lock keeps whole lines apart.
    const QByteArray line = jsonLine(record) + '\n';
    std::lock_guard lock(m_mutex);
    m_file.write(line);
    m_file.flush();
}

QByteArray RecordLog::jsonLine(const Record& record)
{
    nlohmann::json out;
    out["method"] = utf8(record.method);
    out["path"] = utf8(record.path);
    out["query"] = utf8(maskedPairs(record.query));

    nlohmann::json headers = nlohmann::json::object();
    // A repeated header becomes one key with an array of its values.
    for (const QString& name : record.headers.uniqueKeys()) {
        nlohmann::json values = nlohmann::json::array();
        for (const QString& value : record.headers.values(name))
            values.push_back(isSecretHeader(name) ? hashed(value) : utf8(value));
        headers[utf8(name)] = values;
    }
    out["headers"] = headers;

    nlohmann::json parts = nlohmann::json::array();
    for (const Part& part : record.parts) {
        nlohmann::json p;
        p["name"] = utf8(part.name);
        p["fileName"] = utf8(part.fileName);
        p["contentType"] = utf8(part.contentType);
        if (part.isFile()) {
            describeBytes(p, part.body);
        } else {
            p["size"] = part.body.size();
            p["text"] = ornivel::isSecretName(part.name) ? hashed(part.text()) : utf8(part.text());
        }
        parts.push_back(p);
    }
    out["parts"] = parts;

    // Without a raw body, as with multipart forms, the line has no "body" key.
    if (!record.body.isEmpty()) {
        nlohmann::json body;
        if (record.body.size() <= maxBodyText && isUtf8Text(record.body)) {
            body["size"] = record.body.size();
            // A form-encoded body has the same shape as a query, so it is masked the same way.
            const bool formEncoded = record.header(QStringLiteral("content-type")).contains(QLatin1String("x-www-form-urlencoded"));
            body["text"] = formEncoded ? utf8(maskedPairs(QString::fromUtf8(record.body))) : record.body.toStdString();
        } else {
            describeBytes(body, record.body);
        }
        out["body"] = body;
    }
    // Invalid UTF-8 in a text part or header must not make the line unwritable.
    return QByteArray::fromStdString(out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

} // namespace ornivel::standin

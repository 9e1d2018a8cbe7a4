#include "tools/standin/RecordLog.h"

#include <QCryptographicHash>
#include <QStringDecoder>

#include <nlohmann/json.hpp>

namespace ornivel::standin {

namespace {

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
    [[maybe_unused]] const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

void describeBytes(nlohmann::json& out, const QByteArray& bytes)
{
    out["size"] = bytes.size();
    out["sha256"] = sha256(bytes);
    out["head"] = bytes.left(RecordLog::headBytes).toBase64().toStdString();
}

bool isSecretHeader(const QString& name)
{
    return name == QLatin1String("bearer") || name == QLatin1String("authorization");
}

} // namespace

bool RecordLog::open(const QString& path)
{
    m_file.setFileName(path);
    return m_file.open(QIODevice::WriteOnly | QIODevice::Append);
}

void RecordLog::append(const Record& record)
{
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
    out["query"] = utf8(record.query);

    nlohmann::json headers = nlohmann::json::object();
    for (const QString& name : record.headers.uniqueKeys()) {
        nlohmann::json values = nlohmann::json::array();
        for (const QString& value : record.headers.values(name))
            values.push_back(isSecretHeader(name) ? "sha256:" + sha256(value.toUtf8()) : utf8(value));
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
            p["text"] = utf8(part.text());
        }
        parts.push_back(p);
    }
    out["parts"] = parts;

    if (!record.body.isEmpty()) {
        nlohmann::json body;
        if (record.body.size() <= maxBodyText && isUtf8Text(record.body)) {
            body["size"] = record.body.size();
            body["text"] = record.body.toStdString();
        } else {
            describeBytes(body, record.body);
        }
        out["body"] = body;
    }
    // Invalid UTF-8 in a text part or header must not make the line unwritable.
    return QByteArray::fromStdString(out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

} // namespace ornivel::standin

#include "tools/standin/StandinReply.h"

#include <QBuffer>
#include <QImage>

namespace ornivel::standin {

Reply Reply::text(const QString& t, int status)
{
    Reply r;
    r.status = status;
    r.body = t.toUtf8();
    r.contentType = "text/plain; charset=utf-8";
    return r;
}

Reply Reply::json(const QByteArray& j, int status)
{
    Reply r;
    r.status = status;
    r.body = j;
    r.contentType = "application/json";
    return r;
}

Reply Reply::png(const QImage& image, int status)
{
    Reply r;
    r.status = status;
    QBuffer buffer(&r.body);
    buffer.open(QIODevice::WriteOnly);
    // Light compression: encoding at the default level costs far more time than the bytes it saves.
    image.save(&buffer, "PNG", 80);
    r.contentType = "image/png";
    return r;
}

Reply Reply::dropped(int delayMs)
{
    Reply r;
    r.dropConnection = true;
    r.delayMs = delayMs;
    return r;
}

} // namespace ornivel::standin

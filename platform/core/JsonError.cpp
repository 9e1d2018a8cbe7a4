/*
 * Builds an error's path from the inside out, each enclosing object or list putting its own
 * segment in front.
 */
#include "platform/core/JsonError.h"

namespace ornivel::json {

namespace {

QString join(const QString& segment, const QString& path)
{
    if (path.isEmpty()) return segment;
    // An index follows without a dot: "data" and "[1].tags" give "data[1].tags".
    if (path.startsWith(u'[')) return segment + path;
    return segment + u'.' + path;
}

} // namespace

QString Error::toString() const
{
    return path.isEmpty() ? message : path + QStringLiteral(": ") + message;
}

Error Error::under(const QString& key) const
{
    return {join(key, path), message};
}

Error Error::under(qsizetype index) const
{
    return {join(u'[' + QString::number(index) + u']', path), message};
}

} // namespace ornivel::json

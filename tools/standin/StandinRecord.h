#pragma once

#include <QByteArray>
#include <QList>
#include <QMultiMap>
#include <QString>

namespace ornivel::standin {

// One part of a multipart form as the stand-in received it.
struct Part {
    QString name;
    QString fileName;
    QString contentType;
    QByteArray body;

    // A part is a file when it carries a file name; text fields carry none.
    bool isFile() const { return !fileName.isEmpty(); }
    QString text() const { return QString::fromUtf8(body); }
};

// One request as the stand-in received it, before it was answered.
struct Record {
    QString method;
    QString path;   // percent-decoded, without the query
    QString query;  // the raw query text after "?", as sent
    // Names are lower-cased; values of one name come in the order received, so value() is the first.
    QMultiMap<QString, QString> headers;
    QList<Part> parts;  // multipart forms, in the order received
    QByteArray body;    // raw body of requests that are not multipart forms

    QString header(const QString& name) const;  // first value, or "" when absent
    bool hasHeader(const QString& name) const;
    const Part* part(const QString& name) const;  // first part of that name, or nullptr
    QString field(const QString& name) const;     // text of the first part of that name, or ""
};

} // namespace ornivel::standin

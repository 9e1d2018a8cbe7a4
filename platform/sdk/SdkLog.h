#pragma once

#include "platform/core/JsonFwd.h"

#include <QMutex>
#include <QString>
#include <QVariant>

namespace ornivel {

// The record of what the app asks of the platform SDK layers: one JSON object a line,
//   {"event":"analytics.logEvent","arguments":{...},"time":"2024-05-01T09:30:00.125Z"}
// appended to a file in the app's data folder. It stands in for the vendors' own consoles:
// tests and local runs read it to see which calls were made, in which order.
//
// Secrets are never written: a key or token is recorded as secret(value), "(set)" or
// "(empty)". A file grown past maximumSize() is moved aside to "<path>.1" (replacing the one
// before) so that the record never grows without bound. A failed write is reported once on
// the console and never stops the caller. Safe to use from any thread.
class SdkLog {
public:
    static constexpr qint64 kDefaultMaximumSize = 4 * 1024 * 1024;

    // An empty path: defaultPath(), looked up when used (so after the app has its name).
    explicit SdkLog(QString path = {});

    // <AppDataLocation>/sdk-log.jsonl.
    static QString defaultPath();
    // The log every SDK layer writes to.
    static SdkLog& shared();

    QString path() const;
    // Empty: back to defaultPath().
    void setPath(QString path);
    qint64 maximumSize() const;
    void setMaximumSize(qint64 bytes);

    // Appends one line; false when it could not be written. arguments should be a JSON
    // object; anything else is recorded under "value".
    bool record(const QString& event, const json::Value& arguments);
    bool record(const QString& event);

    // What stands in a record for a secret.
    static QString secret(const QString& value);
    // A Qt value as JSON: texts, Booleans, integers, numbers (not finite: null), lists and
    // maps of these; anything else by its text form.
    static json::Value toJson(const QVariant& value);

private:
    mutable QMutex m_mutex;
    QString m_path;
    qint64 m_maximumSize = kDefaultMaximumSize;
    bool m_reportedFailure = false;
};

} // namespace ornivel

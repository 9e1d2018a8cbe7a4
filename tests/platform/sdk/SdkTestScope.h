#pragma once

#include "platform/core/Diagnostics.h"
#include "platform/sdk/SdkLog.h"
#include "tests/support/SdkLogReader.h"
#include "platform/sdk/UrlOpener.h"
#include "tests/support/TempDir.h"

#include <QFile>
#include <QList>
#include <QStringList>
#include <QUrl>

namespace ornivel::test {

// One test's view of the SDK layers: the shared SDK log written to a file of its own, the
// console lines, and the addresses the layers asked the desktop to open (none is opened).
class SdkTestScope {
public:
    SdkTestScope()
        : m_previousLogPath(SdkLog::shared().path())
    {
        SdkLog::shared().setPath(dir.path("sdk-log.jsonl"));
        m_previousSink = Diagnostics::setSink([this](const QString& line) { console << line; });
        m_previousOpener = UrlOpener::setHandler([this](const QUrl& url) {
            opened << url;
            return opens;
        });
    }

    ~SdkTestScope()
    {
        UrlOpener::setHandler(m_previousOpener);
        Diagnostics::setSink(m_previousSink);
        SdkLog::shared().setPath(m_previousLogPath);
    }

    SdkTestScope(const SdkTestScope&) = delete;
    SdkTestScope& operator=(const SdkTestScope&) = delete;

    SdkLogReader log() const { return SdkLogReader(SdkLog::shared().path()); }

    QByteArray rawLog() const
    {
        QFile file(SdkLog::shared().path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    TempDir dir;
    QStringList console;
    QList<QUrl> opened;
    bool opens = true; // what the fake desktop answers

private:
    QString m_previousLogPath;
    Diagnostics::Sink m_previousSink;
    UrlOpener::Handler m_previousOpener;
};

} // namespace ornivel::test

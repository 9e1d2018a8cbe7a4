/*
 * Formats a message and gives it to the installed sink, or to standard error when there is none.
 * The sink is one static shared by the whole process; log and setSink both reach it under the same
 * mutex.
 */
#include "platform/core/Diagnostics.h"

#include <QMutex>
#include <QMutexLocker>

#include <cstdio>

namespace ornivel {

namespace {
QMutex& sinkMutex()
{
    static QMutex mutex;
    return mutex;
}

Diagnostics::Sink& currentSink()
{
    static Diagnostics::Sink sink;
    return sink;
}
} // namespace

QString Diagnostics::line(const QString& function, const QString& message)
{
    return QStringLiteral("From Func %1: %2").arg(function, message);
}

void Diagnostics::log(const QString& function, const QString& message)
{
    const QString text = line(function, message);
    Sink sink;
    {
        QMutexLocker lock(&sinkMutex());
        // Copied under the lock but called outside it, so a sink may itself log or replace the
        // sink without deadlock.
        sink = currentSink();
    }
    if (sink) {
        sink(text);
        return;
    }
    const QByteArray bytes = text.toUtf8();
    std::fprintf(stderr, "%s\n", bytes.constData());
}

Diagnostics::Sink Diagnostics::setSink(Sink sink)
{
    QMutexLocker lock(&sinkMutex());
    Sink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

} // namespace ornivel

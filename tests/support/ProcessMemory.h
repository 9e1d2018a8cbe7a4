#pragma once

#include <QByteArray>
#include <QFile>

namespace ornivel::test {

// A field of /proc/<process>/status in KiB ("VmRSS:", "VmHWM:"), of this process unless told;
// 0 when it cannot be read.
inline qint64 processStatusKiB(const char* field, qint64 process = 0)
{
    QFile status(process > 0 ? QStringLiteral("/proc/%1/status").arg(process) : QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field)) return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').first().toLongLong();
    return 0;
}

// Sets the kernel's high-water mark of the process back to the memory in use now, and gives that.
inline qint64 resetProcessPeakKiB()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) clear.write("5");
    return processStatusKiB("VmRSS:");
}

} // namespace ornivel::test

/*
 * Presents another device as a sequential, read-only body, passing on its data, byte count and
 * readyRead signal.
 */
#include "platform/http/OneShotBody.h"

namespace ornivel {

OneShotBody::OneShotBody(QIODevice* source, QObject* parent) : QIODevice(parent), m_source(source)
{
    // Unbuffered, so this device does not read ahead of its consumer.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    if (m_source) connect(m_source, &QIODevice::readyRead, this, &QIODevice::readyRead);
}

qint64 OneShotBody::bytesAvailable() const
{
    return QIODevice::bytesAvailable() + (m_source ? m_source->bytesAvailable() : 0);
}

bool OneShotBody::atEnd() const
{
    return QIODevice::atEnd() && (!m_source || m_source->atEnd());
}

qint64 OneShotBody::readData(char* data, qint64 maxSize)
{
    // The guarded pointer is null once the source is destroyed; reading then fails.
    if (!m_source) return -1;
    const qint64 count = m_source->read(data, maxSize);
    // The source's end is this body's end; a sequential device reports it as -1.
    return count == 0 && m_source->atEnd() ? -1 : count;
}

} // namespace ornivel

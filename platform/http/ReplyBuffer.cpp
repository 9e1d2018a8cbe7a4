#include "platform/http/ReplyBuffer.h"

#include <algorithm>

namespace ornivel {

namespace {

constexpr qint64 pieceBytes = 1024 * 1024;

} // namespace

void ReplyBuffer::expect(qint64 bytes)
{
    m_expected = bytes;
}

void ReplyBuffer::append(const QByteArray& bytes)
{
    if (bytes.isEmpty()) return;
    if (m_pieces.isEmpty() || m_pieces.last().capacity() - m_pieces.last().size() < bytes.size()) {
        // The stated length once, then pieces of their own size: growing one array in place would
        // copy it, holding it twice for a moment.
        const qint64 room = m_pieces.isEmpty() && m_expected > 0 ? m_expected : pieceBytes;
        m_pieces.append(QByteArray());
        m_pieces.last().reserve(std::max(room, qint64(bytes.size())));
    }
    m_pieces.last().append(bytes);
    m_size += bytes.size();
}

QByteArray ReplyBuffer::take()
{
    QByteArray body;
    if (m_pieces.size() == 1) {
        body = std::move(m_pieces.first());
    } else if (!m_pieces.isEmpty()) {
        body.reserve(m_size);
        for (QByteArray& piece : m_pieces) body.append(std::exchange(piece, {}));
    }
    clear();
    return body;
}

void ReplyBuffer::clear()
{
    m_pieces = {};
    m_size = 0;
    m_expected = 0;
}

} // namespace ornivel

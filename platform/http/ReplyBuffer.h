#pragma once

#include <QByteArray>
#include <QList>

namespace ornivel {

// The body of a reply kept in memory as it arrives. It grows in pieces, never by copying what it
// holds, so a body of n bytes takes n bytes and a piece while it arrives, and is joined once when
// it is whole; a body given up gives its memory back at once.
class ReplyBuffer {
public:
    // The length the reply states, which the first piece is made to hold.
    void expect(qint64 bytes);
    void append(const QByteArray& bytes);
    qint64 size() const { return m_size; }
    // The whole body; the buffer is empty afterwards.
    QByteArray take();
    void clear();

private:
    QList<QByteArray> m_pieces;
    qint64 m_size = 0;
    qint64 m_expected = 0;
};

} // namespace ornivel

#pragma once

#include <QPointer>
#include <QWidget>

namespace ornivel::test {

class AtSpiEventLog;

// Everything the app sent before now has been heard over AT-SPI: a mark renamed last comes after
// it, so that a test reads what was heard without waiting on the clock.
class HeardMark {
public:
    explicit HeardMark(AtSpiEventLog& events) : m_events(events) {}

    // The mark, a hidden view of this window (so that its keys and focus stay where they are),
    // renamed and heard; a test failure when it never is.
    void waitInside(QWidget* window);

private:
    AtSpiEventLog& m_events;
    QPointer<QWidget> m_mark;
};

} // namespace ornivel::test

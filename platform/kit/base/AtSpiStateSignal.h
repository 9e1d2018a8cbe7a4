#pragma once

class QAccessibleInterface;
class QString;

namespace ornivel {

// A state change sent to AT-SPI readers beside Qt's bridge, which passes on a change of checked,
// enabled, active or focus only: a choice selected or a row expanded would go unsaid. Sent on the
// bridge's own connection, so that it comes from the object the reader knows.
class AtSpiStateSignal {
public:
    // AT-SPI's name of the state: "selected", "expanded".
    static void send(QAccessibleInterface* object, const QString& state, bool on);
};

} // namespace ornivel

#pragma once

#include <QObject>

namespace ornivel {

// The keyboard's way to a context menu: the Menu key and Shift+F10 send the widget that has the
// focus a context-menu event (reason Keyboard) at its middle, or at a text field's caret, as a
// right-click sends one at the pointer. Some platforms send an event of their own for the Menu
// key and others none; theirs is dropped, so that one press opens one menu on every platform.
class ContextMenuKeys : public QObject {
    Q_OBJECT
public:
    // Watches the application's keys from then on; once is enough, later calls do nothing.
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ContextMenuKeys() = default;
};

} // namespace ornivel

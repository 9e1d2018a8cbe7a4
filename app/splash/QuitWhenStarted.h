#pragma once

#include <QObject>
#include <QPointer>

namespace ornivel {

class Window;

// For a smoke run of the whole program (CI starts it headless this way): with the environment
// variable ORNIVEL_QUIT_WHEN_STARTED set, the program quits as its own quit does once the start
// is over, that is once the splash has handed over to the home, or on a first start to the
// introduction that leads to it, and says on the console which it reached. A dialog over the
// splash (no connection, a settings problem) is no end of the start: the program then stays.
// Without the variable nothing is watched.
class QuitWhenStarted : public QObject {
    Q_OBJECT
public:
    static constexpr char kVariable[] = "ORNIVEL_QUIT_WHEN_STARTED";

    // Watches window when the variable is set; the watcher lives as long as the window.
    static void installIfAsked(Window& window);

private:
    explicit QuitWhenStarted(Window& window);
    void check();

    QPointer<Window> m_window;
    bool m_done = false;
};

} // namespace ornivel

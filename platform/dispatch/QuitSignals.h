#pragma once

#include <QObject>

#include <memory>

class QSocketNotifier;

namespace ornivel {

// SIGTERM, SIGINT and SIGHUP end the application as its own quit does: the handler only writes the
// signal's number to a pipe (all it may do), and the main loop, woken by the pipe, says which
// signal came and quits, so that everything that runs at quit (aboutToQuit) runs. A second such
// signal before the loop has ended ends the process at once, as it would have without a handler.
// One per process, made after the application and living as long as it runs.
class QuitSignals : public QObject {
public:
    QuitSignals();
    ~QuitSignals() override;
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // Whether the handlers are in place.
    bool isInstalled() const { return m_notifier != nullptr; }

private:
    void received();

    QSocketNotifier* m_notifier = nullptr;
};

} // namespace ornivel

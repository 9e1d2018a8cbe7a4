/*
 * Turns end signals into an ordinary quit through a pipe. The handler records the signal and
 * writes one byte, the notifier wakes the main loop, and received() drains the pipe, logs and
 * quits. The pipe and the received flag are process-wide, so only the instance that made the pipe
 * owns the handlers and undoes them.
 */
#include "platform/dispatch/QuitSignals.h"

#include "platform/core/Diagnostics.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace ornivel {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
int s_pipe[2] = {-1, -1};
volatile std::sig_atomic_t s_received = 0;

void onSignal(int number)
{
    // Only async-signal-safe calls here.
    if (s_received) {
        ::signal(number, SIG_DFL);
        ::raise(number);
        // The signal is blocked while its own handler runs, so the raised one takes its default
        // effect once this returns.
        return;
    }
    s_received = number;
    // write() may change errno under the code that was interrupted.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t written = ::write(s_pipe[1], &byte, 1);
    errno = saved;
}

const char* nameOf(int number)
{
    switch (number) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    case SIGHUP: return "SIGHUP";
    default: return "a signal";
    }
}

} // namespace

QuitSignals::QuitSignals()
{
    if (s_pipe[0] >= 0) return; // one per process
    // Non-blocking at both ends: the handler cannot hang on a full pipe, and the read loop in
    // received() stops when the pipe is empty.
    if (::pipe2(s_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        Diagnostics::log(QStringLiteral("QuitSignals"), QStringLiteral("no pipe for the end signals (%1); they end the program at once")
                                                            .arg(QString::fromLocal8Bit(std::strerror(errno))));
        s_pipe[0] = s_pipe[1] = -1;
        return;
    }
    m_notifier = new QSocketNotifier(s_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitSignals::received);
    struct sigaction action {};
    action.sa_handler = &onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : kSignals) ::sigaction(number, &action, nullptr);
}

QuitSignals::~QuitSignals()
{
    // Without a notifier this instance installed nothing, and the handlers in place may belong to
    // another.
    if (!m_notifier) return;
    // Handlers go before the pipe is closed, so none writes to a closed descriptor.
    for (const int number : kSignals) ::signal(number, SIG_DFL);
    ::close(s_pipe[0]);
    ::close(s_pipe[1]);
    s_pipe[0] = s_pipe[1] = -1;
    s_received = 0;
}

void QuitSignals::received()
{
    unsigned char byte = 0;
    // Emptied fully, or the notifier would fire again for the bytes left; the signal's number
    // comes from s_received.
    while (::read(s_pipe[0], &byte, 1) == 1) {
    }
    Diagnostics::log(QStringLiteral("QuitSignals"), QStringLiteral("%1 received; the program ends as at a quit").arg(QLatin1String(nameOf(int(s_received)))));
    QCoreApplication::quit();
}

} // namespace ornivel

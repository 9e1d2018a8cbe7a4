#include "tests/support/AccessibleDesktop.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace ornivel::test {

namespace {

constexpr int kStartMs = 15'000;

QString executable(const QString& name)
{
    // The bus launcher lives outside PATH.
    const QString found = QStandardPaths::findExecutable(name);
    return found.isEmpty() ? QStandardPaths::findExecutable(name, {QStringLiteral("/usr/libexec"), QStringLiteral("/usr/lib/at-spi2-core")})
                           : found;
}

QString firstLine(QProcess& process)
{
    QDeadlineTimer deadline(kStartMs);
    while (!process.canReadLine() && !deadline.hasExpired() && process.state() == QProcess::Running)
        process.waitForReadyRead(100);
    return QString::fromUtf8(process.readLine()).trimmed();
}

} // namespace

AccessibleDesktop::AccessibleDesktop() : m_environment(QProcessEnvironment::systemEnvironment()) {}

AccessibleDesktop::~AccessibleDesktop()
{
    // The launcher leaves its bus and the registry running when it ends: they go with the process
    // group it leads. The session bus and the display go last.
    if (m_accessibilityBus && m_accessibilityBus->state() != QProcess::NotRunning) ::killpg(pid_t(m_accessibilityBus->processId()), SIGTERM);
    for (auto* process : {m_accessibilityBus.get(), m_sessionBus.get(), m_display.get()}) {
        if (!process || process->state() == QProcess::NotRunning) continue;
        process->terminate();
        if (!process->waitForFinished(5'000)) {
            process->kill();
            process->waitForFinished(5'000);
        }
    }
}

std::unique_ptr<QProcess> AccessibleDesktop::helper(const QString& program, const QStringList& arguments)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(m_environment);
    process->setProcessChannelMode(QProcess::SeparateChannels);
    process->setStandardErrorFile(QProcess::nullDevice());
    // A test that crashes leaves no display or bus behind; each helper leads a process group of
    // its own, with what it starts.
    process->setChildProcessModifier([] {
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    });
    process->start(program, arguments);
    if (!process->waitForStarted(kStartMs)) m_error = program + QStringLiteral(" does not start: ") + process->errorString();
    return process;
}

bool AccessibleDesktop::start()
{
    if (!m_runtime.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    // The helpers keep their sockets and settings in a folder of their own, not in the user's home.
    for (const char* name : {"XDG_RUNTIME_DIR", "HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
        m_environment.insert(QString::fromLatin1(name), m_runtime.path());
    m_environment.remove(QStringLiteral("AT_SPI_BUS_ADDRESS"));
    if (!startDisplay() || !startSessionBus() || !startAccessibilityBus()) return false;
    for (const QString& name : {QStringLiteral("DISPLAY"), QStringLiteral("DBUS_SESSION_BUS_ADDRESS")})
        qputenv(name.toUtf8().constData(), m_environment.value(name).toUtf8());
    qunsetenv("AT_SPI_BUS_ADDRESS");
    qunsetenv("WAYLAND_DISPLAY");
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    return true;
}

QString AccessibleDesktop::startPrinting(std::unique_ptr<QProcess>& process, const QString& name, const QString& package,
                                         const QStringList& arguments)
{
    const QString program = executable(name);
    if (program.isEmpty()) {
        m_error = QStringLiteral("%1 is missing (scripts/setup installs %2)").arg(name, package);
        return {};
    }
    process = helper(program, arguments);
    const QString line = firstLine(*process);
    if (line.isEmpty()) m_error = name + QStringLiteral(" did not come up");
    return line;
}

bool AccessibleDesktop::startDisplay()
{
    // Xvfb picks a free display and prints its number once it takes clients. It must not reset
    // when its first client (the bus launcher, which leaves its address on the display) goes:
    // a client connecting during a reset is turned away.
    const QString number = startPrinting(m_display, QStringLiteral("Xvfb"), QStringLiteral("xvfb"),
                                         {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-noreset"),
                                          QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                          QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1280x1024x24")});
    if (number.isEmpty()) return false;
    // Clients connect through its socket: wait for it, and for a display that stays up.
    const QString socket = QStringLiteral("/tmp/.X11-unix/X") + number;
    QDeadlineTimer deadline(kStartMs);
    while (!QFileInfo::exists(socket) && !deadline.hasExpired() && m_display->state() == QProcess::Running) QThread::msleep(20);
    if (m_display->state() != QProcess::Running || !QFileInfo::exists(socket)) {
        m_error = QStringLiteral("Xvfb gave display :%1 and no socket for it").arg(number);
        return false;
    }
    m_environment.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + number);
    return true;
}

bool AccessibleDesktop::startSessionBus()
{
    const QString address = startPrinting(m_sessionBus, QStringLiteral("dbus-daemon"), QStringLiteral("dbus"),
                                          {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                                           QStringLiteral("--print-address=1")});
    if (address.isEmpty()) return false;
    m_environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
    return true;
}

bool AccessibleDesktop::startAccessibilityBus()
{
    const QString launcher = executable(QStringLiteral("at-spi-bus-launcher"));
    const QString send = executable(QStringLiteral("dbus-send"));
    if (launcher.isEmpty() || send.isEmpty()) {
        m_error = QStringLiteral("at-spi-bus-launcher or dbus-send is missing (scripts/setup installs at-spi2-core and dbus)");
        return false;
    }
    m_accessibilityBus = helper(launcher, {QStringLiteral("--launch-immediately")});
    // Up once it answers for the accessibility bus on the session bus, as a screen reader asks.
    QDeadlineTimer deadline(kStartMs);
    while (!deadline.hasExpired() && m_accessibilityBus->state() == QProcess::Running) {
        QProcess ask;
        ask.setProcessEnvironment(m_environment);
        ask.start(send, {QStringLiteral("--session"), QStringLiteral("--print-reply"), QStringLiteral("--dest=org.a11y.Bus"),
                         QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus.GetAddress")});
        if (ask.waitForFinished(kStartMs) && ask.exitStatus() == QProcess::NormalExit && ask.exitCode() == 0) return true;
        QThread::msleep(50);
    }
    m_error = QStringLiteral("the accessibility bus does not come up");
    return false;
}

} // namespace ornivel::test

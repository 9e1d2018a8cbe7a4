#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace ornivel::test {

// A desktop of the test's own for what a screen reader reads: a private X display (Qt's offscreen
// platform has no accessibility bridge), a private session bus and the accessibility bus with its
// registry on it, as a desktop session starts them. start() runs before the QApplication is made
// and points this process at them (the xcb platform, accessibility always on); nothing reaches a
// real desktop, and the helpers end with the object or with this process.
class AccessibleDesktop {
public:
    AccessibleDesktop();
    ~AccessibleDesktop();
    AccessibleDesktop(const AccessibleDesktop&) = delete;
    AccessibleDesktop& operator=(const AccessibleDesktop&) = delete;

    // False, with the reason in error(), when a helper is missing or does not come up.
    bool start();
    QString error() const { return m_error; }

private:
    bool startDisplay();
    bool startSessionBus();
    bool startAccessibilityBus();
    std::unique_ptr<QProcess> helper(const QString& program, const QStringList& arguments);
    // Starts a helper that prints a line once it is up (a display number, a bus address): that
    // line, or nothing with the reason in error().
    QString startPrinting(std::unique_ptr<QProcess>& process, const QString& name, const QString& package, const QStringList& arguments);

    QTemporaryDir m_runtime;
    QProcessEnvironment m_environment;
    std::unique_ptr<QProcess> m_display;
    std::unique_ptr<QProcess> m_sessionBus;
    std::unique_ptr<QProcess> m_accessibilityBus;
    QString m_error;
};

} // namespace ornivel::test

#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QTimer>

#include <memory>

namespace ornivel {

class DefaultsStore;
class Window;

// Opens the window at the size the user last gave it, else the phone shape, always within the
// available area of its screen (scaled down, shape kept, when it does not fit), and remembers each
// size the user gives it, in a file of its own beside the user defaults.
class WindowPlacement : public QObject {
    Q_OBJECT
public:
    // Room left for the window manager's title bar and frame.
    static constexpr int kFrameAllowance = 40;
    // The narrowest width the screens are laid out for (narrower, their forms are cut at the
    // right); a short screen keeps this width rather than the phone's shape.
    static constexpr int kNarrowestWidth = 390;

    WindowPlacement(Window& window, std::shared_ptr<DefaultsStore> store);
    ~WindowPlacement() override;

    // $XDG_CONFIG_HOME/ornivel/window.json.
    static QString defaultPath();

    // Sizes the window before it is shown.
    void restore();
    // The size restore() gives for a remembered (or the default) size on a screen of this
    // available size.
    static QSize sizeFor(const QSize& remembered, const QSize& available, const QSize& minimum);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void save();

    QPointer<Window> m_window;
    std::shared_ptr<DefaultsStore> m_store;
    QTimer m_saveTimer;
    bool m_restoring = false;
};

} // namespace ornivel

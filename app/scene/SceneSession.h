#pragma once

#include "app/scene/SceneDelegate.h"
#include "app/scene/SingleInstance.h"

#include <QStringList>

#include <memory>

namespace ornivel {

class Window;

// The app's scene for main(): either hands the start's links to the app already running (and the
// program then exits), or connects the scene in the window and takes the links later starts send.
class SceneSession {
public:
    struct Options {
        // The single-instance socket; the per-user default when empty.
        QString serverName;
        // The activation's theme applier; the app delegate's when empty.
        SceneDelegate::ThemeApplier applyStoredTheme;
    };

    // The arguments after the program's name that are links with the scheme "ornivel" (any case).
    static QList<QUrl> linksInArguments(const QStringList& arguments);

    // Null when a running app took the links: exit then. arguments are the program's, its name
    // first.
    static std::unique_ptr<SceneSession> start(Window& window, const QStringList& arguments, Options options);
    static std::unique_ptr<SceneSession> start(Window& window, const QStringList& arguments);

    SceneDelegate& delegate() { return m_delegate; }
    SingleInstance& instance() { return m_instance; }

private:
    SceneSession(Window& window, Options options);
    void received(const QList<QUrl>& links);

    Window& m_window;
    SingleInstance m_instance;
    SceneDelegate m_delegate;
};

} // namespace ornivel

#pragma once

#include "app/scene/SceneDelegate.h"
#include "app/scene/SingleInstance.h"

#include <QStringList>

#include <memory>

namespace ornivel {

class Window;

// The app's scene for main(), in the run that is the app (AppStart): connects the scene in the
// window with the start's links, then takes the links later starts send.
class SceneSession {
public:
    struct Options {
        // The activation's theme applier; the app delegate's when empty.
        SceneDelegate::ThemeApplier applyStoredTheme;
    };

    // The arguments after the program's name that are links with the scheme "ornivel" (any case).
    static QList<QUrl> linksInArguments(const QStringList& arguments);

    // arguments are the program's, its name first; instance is the one AppStart gave this run.
    static std::unique_ptr<SceneSession> start(Window& window, const QStringList& arguments,
                                               std::unique_ptr<SingleInstance> instance, Options options = {});

    SceneDelegate& delegate() { return m_delegate; }
    SingleInstance& instance() { return *m_instance; }

private:
    SceneSession(Window& window, std::unique_ptr<SingleInstance> instance, Options options);
    void received(const QList<QUrl>& links);

    Window& m_window;
    std::unique_ptr<SingleInstance> m_instance;
    SceneDelegate m_delegate;
};

} // namespace ornivel

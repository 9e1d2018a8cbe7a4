#pragma once

#include "platform/kit/controllers/Window.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <optional>

namespace ornivel {

class ViewController;

// The delegate of the app's one scene: puts the first screen into the scene's window, re-applies
// the stored theme whenever the app becomes active, and turns "ornivel://whats-new" links into
// the what's-new sheet on the home screen.
class SceneDelegate : public QObject {
    Q_OBJECT
public:
    static constexpr char kScheme[] = "Ornivel";
    static constexpr char kWhatsNewHost[] = "whats-new";

    // What an activation runs; the app's stored-theme applier unless given another.
    using ThemeApplier = std::function<void()>;

    explicit SceneDelegate(Window* window, ThemeApplier applyStoredTheme = {});
    ~SceneDelegate() override;

    Window* window() const { return m_window; }

    // The scene connects: the initial screen of the storyboard "Splash" becomes the window's root,
    // the window is shown, and a what's-new link among the launch links is taken up. Other links
    // are not used at a cold start.
    void sceneWillConnect(const QList<QUrl>& urlContexts);
    // Links opened while the app runs: the first is looked at; every one reaches the social
    // platform, deep link or not.
    void openURLContexts(const QList<QUrl>& urlContexts);
    void sceneDidBecomeActive();

    // Scheme "ornivel" in any letter case and host exactly "whats-new"; path, query and fragment
    // do not matter.
    static bool isWhatsNewDeepLink(const std::optional<QUrl>& url);
    // The root of the first connected scene's window, or none.
    static ViewController* rootViewControllerOfFirstScene();

private:
    void showWhatsNewDeepLink();
    void applicationStateChanged(Qt::ApplicationState state);

    QPointer<Window> m_window;
    ThemeApplier m_applyStoredTheme;
    bool m_connected = false;
};

} // namespace ornivel

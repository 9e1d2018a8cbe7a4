/*
 * Connects a window to the app's life cycle and routes links to the home screen. sceneWillConnect
 * comes first, since it enters the delegate in the shared list of scenes that link handling
 * searches for a root. A what's-new link is stored as pending, then shown at once if the root is
 * presenting a WhatsNewDeepLinkPresenter; otherwise it stays stored.
 */
#include "app/scene/SceneDelegate.h"

#include "app/launch/AppDelegate.h"
#include "app/scene/DeeplinksManager.h"
#include "app/scene/WhatsNewDeepLinkPresenter.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/controllers/Window.h"
#include "platform/sdk/SocialPlatform.h"

#include <QGuiApplication>

namespace ornivel {

namespace {

// Connected scenes, in the order they connected.
QList<QPointer<SceneDelegate>>& connectedScenes()
{
    static QList<QPointer<SceneDelegate>> scenes;
    return scenes;
}

} // namespace

SceneDelegate::SceneDelegate(Window* window, ThemeApplier applyStoredTheme)
    : m_window(window)
    , m_applyStoredTheme(applyStoredTheme ? std::move(applyStoredTheme) : ThemeApplier(&AppDelegate::applyStoredTheme))
{
}

SceneDelegate::~SceneDelegate()
{
    // The QObject part is still alive here, so this pointer still matches the list's entry.
    connectedScenes().removeAll(QPointer<SceneDelegate>(this));
}

void SceneDelegate::sceneWillConnect(const QList<QUrl>& urlContexts)
{
    // A repeated call does nothing, which keeps one list entry and one signal connection per
    // delegate.
    if (!m_window || m_connected) return;
    m_connected = true;
    connectedScenes() << QPointer<SceneDelegate>(this);

    if (!m_window->rootViewController()) {
        if (auto first = Storyboard(QStringLiteral("Splash")).instantiateInitial()) m_window->setRootViewController(first);
    }
    m_window->makeKeyAndVisible();

    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this, &SceneDelegate::applicationStateChanged);
        // The signal reports only changes, so an app that is already active would otherwise miss
        // its first theme pass.
        if (QGuiApplication::applicationState() == Qt::ApplicationActive) sceneDidBecomeActive();
    }

    // Comes after the root is set, because showing the link looks for the home screen through that
    // root.
    if (!urlContexts.isEmpty() && isWhatsNewDeepLink(urlContexts.first())) showWhatsNewDeepLink();
}

void SceneDelegate::openURLContexts(const QList<QUrl>& urlContexts)
{
    // A later start without links still arrives here with an empty list, on which first() must not
    // be called.
    if (urlContexts.isEmpty()) return;
    const QUrl& url = urlContexts.first();
    if (isWhatsNewDeepLink(url)) showWhatsNewDeepLink();
    SocialPlatform::shared()->openUrl(url, QString(), QVariantList{QStringLiteral("annotation")});
}

void SceneDelegate::sceneDidBecomeActive()
{
    if (m_applyStoredTheme) m_applyStoredTheme();
}

void SceneDelegate::applicationStateChanged(Qt::ApplicationState state)
{
    if (state == Qt::ApplicationActive) sceneDidBecomeActive();
}

bool SceneDelegate::isWhatsNewDeepLink(const std::optional<QUrl>& url)
{
    if (!url || !url->isValid()) return false;
    const QString scheme = url->scheme();
    // QUrl gives the scheme in lower case, so "ornivel" would fail an exact comparison with
    // kScheme, "Ornivel".
    if (scheme.isEmpty() || scheme.compare(QLatin1String(kScheme), Qt::CaseInsensitive) != 0) return false;
    const QString host = url->host();
    if (host.isEmpty()) return false;
    return host == QLatin1String(kWhatsNewHost);
}

ViewController* SceneDelegate::rootViewControllerOfFirstScene()
{
    for (const auto& scene : connectedScenes()) {
        // Entries whose delegate or window is gone are skipped. The first live window decides,
        // even when its root is null.
        if (scene && scene->m_window) return scene->m_window->rootViewController();
    }
    return nullptr;
}

void SceneDelegate::showWhatsNewDeepLink()
{
    DeeplinksManager& links = DeeplinksManager::shared();
    links.pendingDeeplinkToHandle = DeeplinksManager::DeepLink::whatsNew;
    ViewController* root = rootViewControllerOfFirstScene();
    auto* home = dynamic_cast<WhatsNewDeepLinkPresenter*>(root ? root->presentedViewController() : nullptr);
    // Otherwise the home screen takes the link up when it is first shown.
    if (!home) return;
    // Cleared before presenting, so the home screen does not find the same link again later.
    links.pendingDeeplinkToHandle.reset();
    home->presentWhatsNewAfterDelay();
}

} // namespace ornivel

#include "app/scene/SceneSession.h"

#include "platform/kit/controllers/Window.h"

namespace ornivel {

QList<QUrl> SceneSession::linksInArguments(const QStringList& arguments)
{
    QList<QUrl> links;
    for (int i = 1; i < arguments.size(); ++i) {
        const QUrl url(arguments[i], QUrl::StrictMode);
        if (url.isValid() && url.scheme().compare(QLatin1String(SceneDelegate::kScheme), Qt::CaseInsensitive) == 0)
            links << url;
    }
    return links;
}

SceneSession::SceneSession(Window& window, Options options)
    : m_window(window)
    , m_instance(options.serverName.isEmpty() ? SingleInstance::defaultServerName() : options.serverName)
    , m_delegate(&window, std::move(options.applyStoredTheme))
{
    QObject::connect(&m_instance, &SingleInstance::linksReceived, &m_delegate,
                     [this](const QList<QUrl>& links) { received(links); });
}

std::unique_ptr<SceneSession> SceneSession::start(Window& window, const QStringList& arguments)
{
    return start(window, arguments, Options{});
}

std::unique_ptr<SceneSession> SceneSession::start(Window& window, const QStringList& arguments, Options options)
{
    const QList<QUrl> links = linksInArguments(arguments);
    std::unique_ptr<SceneSession> session(new SceneSession(window, std::move(options)));
    if (session->m_instance.handOff(links)) return nullptr;
    // Without the socket the app still runs; later starts then open windows of their own.
    session->m_instance.listen();
    session->m_delegate.sceneWillConnect(links);
    return session;
}

void SceneSession::received(const QList<QUrl>& links)
{
    // A later start brings the running window forward, with or without a link.
    m_window.show();
    m_window.raise();
    m_window.activateWindow();
    m_delegate.openURLContexts(links);
}

} // namespace ornivel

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

SceneSession::SceneSession(Window& window, std::unique_ptr<SingleInstance> instance, Options options)
    : m_window(window)
    , m_instance(std::move(instance))
    , m_delegate(&window, std::move(options.applyStoredTheme))
{
    QObject::connect(m_instance.get(), &SingleInstance::linksReceived, &m_delegate,
                     [this](const QList<QUrl>& links) { received(links); });
}

std::unique_ptr<SceneSession> SceneSession::start(Window& window, const QStringList& arguments,
                                                  std::unique_ptr<SingleInstance> instance, Options options)
{
    std::unique_ptr<SceneSession> session(new SceneSession(window, std::move(instance), std::move(options)));
    session->m_delegate.sceneWillConnect(linksInArguments(arguments));
    // Without the socket the app still runs; later starts then open windows of their own.
    session->m_instance->answer();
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

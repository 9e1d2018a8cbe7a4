/*
 * Turns Qt's application state changes into a willEnterForeground post on the default centre. The
 * last state seen is kept in a flag the connected lambda holds, so only a step from not active to
 * active posts.
 */
#include "platform/notify/ApplicationNotifications.h"

#include "platform/notify/NotificationCenter.h"

#include <QGuiApplication>
#include <QPointer>

#include <memory>

namespace ornivel {

const QString ApplicationNotifications::willEnterForeground = QStringLiteral("ApplicationWillEnterForeground");

void ApplicationNotifications::install()
{
    // Reads null again once the application has deleted its child object, so install() can then
    // connect to a new application.
    static QPointer<QObject> installed;
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (installed || !app) return;
    installed = new QObject(app);
    // The window system may report the active state again without a change; only a return counts.
    auto active = std::make_shared<bool>(QGuiApplication::applicationState() == Qt::ApplicationActive);
    QObject::connect(app, &QGuiApplication::applicationStateChanged, installed, [active](Qt::ApplicationState state) {
        const bool now = state == Qt::ApplicationActive;
        const bool returning = now && !*active;
        *active = now;
        if (returning) NotificationCenter::defaultCenter().post(willEnterForeground);
    });
}

} // namespace ornivel

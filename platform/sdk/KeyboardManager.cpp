/*
 * Ends text editing when a press lands outside the field being edited, by filtering the events of
 * the whole application. setEnabled installs or removes the filter, eventFilter picks out the
 * presses, and handlePress decides whether the focus is cleared. A press has an effect only while
 * both the manager and resignOnTouchOutside are on. Events are passed on in every case, so the
 * pressed widget still gets its press.
 */
#include "platform/sdk/KeyboardManager.h"

#include "platform/core/Diagnostics.h"
#include "platform/core/Json.h"
#include "platform/sdk/SdkLog.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTouchEvent>
#include <QWidget>

namespace ornivel {

namespace {

void recordSetting(const char* name, bool value)
{
    SdkLog::shared().record(QStringLiteral("keyboard.configure"), {{name, value}});
}

} // namespace

KeyboardManager& KeyboardManager::shared()
{
    static KeyboardManager* manager = new KeyboardManager(QCoreApplication::instance());
    return *manager;
}

KeyboardManager::KeyboardManager(QObject* parent)
    : QObject(parent)
{
}

KeyboardManager::~KeyboardManager()
{
    // An object owned by the application is destroyed when instance() is already null, hence the
    // second test.
    if (m_enabled && QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

void KeyboardManager::setEnabled(bool enabled)
{
    recordSetting("enabled", enabled);
    if (enabled == m_enabled) return;
    auto* app = QCoreApplication::instance();
    // Without an application m_enabled stays as it was, so the same call can be made again later
    // and take effect.
    if (!app) {
        Diagnostics::log(QStringLiteral("KeyboardManager::setEnabled"), QStringLiteral("there is no application to watch"));
        return;
    }
    m_enabled = enabled;
    if (enabled) app->installEventFilter(this);
    else app->removeEventFilter(this);
}

void KeyboardManager::setAutoToolbarEnabled(bool enabled)
{
    m_autoToolbar = enabled;
    recordSetting("autoToolbar", enabled);
}

void KeyboardManager::setResignsOnTouchOutside(bool resign)
{
    m_resignOnTouchOutside = resign;
    recordSetting("resignOnTouchOutside", resign);
}

bool KeyboardManager::isTextInput(const QWidget* widget)
{
    // Qt clears this attribute on read-only line and text edits, so those do not count as text
    // inputs.
    return widget && widget->isEnabled() && widget->testAttribute(Qt::WA_InputMethodEnabled);
}

bool KeyboardManager::eventFilter(QObject* watched, QEvent* event)
{
    // The casts below need a real widget; the application filter also sees events sent to windows
    // and other plain objects.
    if (m_resignOnTouchOutside && watched->isWidgetType()) {
        if (event->type() == QEvent::MouseButtonPress) {
            handlePress(static_cast<QWidget*>(watched), static_cast<QMouseEvent*>(event)->position().toPoint());
        } else if (event->type() == QEvent::TouchBegin) {
            const auto* touch = static_cast<QTouchEvent*>(event);
            if (!touch->points().isEmpty())
                handlePress(static_cast<QWidget*>(watched), touch->points().first().position().toPoint());
        }
    }
    return QObject::eventFilter(watched, event);
}

void KeyboardManager::handlePress(QWidget* receiver, const QPoint& position)
{
    QWidget* editing = QApplication::focusWidget();
    if (!isTextInput(editing)) return;

    // A press that a child left unhandled reaches its parents too; judge it by the widget
    // that was actually pressed, so that every step of the way decides the same.
    QWidget* pressed = receiver->childAt(position);
    if (!pressed) pressed = receiver;

    // isAncestorOf does not count the widget itself, hence two tests. The second covers inner
    // parts of the field, such as a text edit's viewport.
    if (pressed == editing || editing->isAncestorOf(pressed)) return;
    if (pressed->window()->windowType() == Qt::Popup) return;
    // The walk upwards finds a field from its inner parts too, such as the viewport of another
    // text edit. A disabled field is no text input, so pressing one ends editing.
    for (QWidget* w = pressed; w; w = w->parentWidget()) {
        if (isTextInput(w)) return; // another field: the focus moves there by itself
    }
    editing->clearFocus();
}

} // namespace ornivel

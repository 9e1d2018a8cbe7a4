#include "tests/support/KitDriver.h"

#include "platform/kit/AlertController.h"
#include "platform/kit/Button.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/PresentationLayer.h"
#include "platform/kit/PresentationStack.h"
#include "platform/kit/SheetGrabber.h"
#include "platform/kit/SheetView.h"
#include "platform/kit/Slider.h"
#include "platform/kit/TabBarController.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

namespace ornivel::test {

namespace {
QString& lastFailure()
{
    static QString reason;
    return reason;
}

void sendMouse(QWidget* target, QEvent::Type type, const QPointF& local, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, local, target->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

void collect(ViewController* controller, QList<ViewController*>& out)
{
    if (!controller) return;
    out << controller;
    if (auto* nav = qobject_cast<NavigationController*>(controller)) collect(nav->topViewController(), out);
    else if (auto* tabs = qobject_cast<TabBarController*>(controller)) collect(tabs->selectedViewController(), out);
}
} // namespace

bool KitDriver::fail(const QString& reason)
{
    lastFailure() = reason;
    return false;
}

QString KitDriver::failureReason()
{
    return lastFailure();
}

QWidget* KitDriver::findWidget(QWidget* root, const QString& objectName, const QMetaObject& type)
{
    if (!root) return nullptr;
    QWidget* fallback = nullptr;
    QList<QWidget*> candidates = root->findChildren<QWidget*>(objectName);
    if (root->objectName() == objectName) candidates.prepend(root);
    for (QWidget* w : candidates) {
        if (!type.cast(w)) continue;
        if (w->isVisible()) return w;
        if (!fallback) fallback = w;
    }
    return fallback;
}

bool KitDriver::isTappable(QWidget* widget)
{
    if (!widget) return fail(QStringLiteral("no such control"));
    if (!widget->isVisible()) return fail(QStringLiteral("%1 is not on screen").arg(widget->objectName()));
    if (!widget->isEnabled()) return fail(QStringLiteral("%1 is disabled").arg(widget->objectName()));
    QWidget* top = widget->window();
    const QPoint centre = widget->mapTo(top, widget->rect().center());
    QWidget* hit = top->childAt(centre);
    if (!hit && top == widget) hit = top;
    if (hit != widget && !widget->isAncestorOf(hit)) {
        return fail(QStringLiteral("%1 is covered by %2 (%3)")
                        .arg(widget->objectName(), hit ? hit->objectName() : QStringLiteral("nothing"),
                             hit ? QString::fromLatin1(hit->metaObject()->className()) : QString()));
    }
    return true;
}

bool KitDriver::tap(QWidget* widget)
{
    if (!isTappable(widget)) return false;
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    return true;
}

bool KitDriver::tap(QWidget* root, const QString& objectName)
{
    QWidget* widget = findWidget(root, objectName);
    if (!widget) return fail(QStringLiteral("no control named %1").arg(objectName));
    return tap(widget);
}

bool KitDriver::typeText(QWidget* widget, const QString& text)
{
    if (!isTappable(widget)) return false;
    widget->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(widget, text);
    return true;
}

bool KitDriver::typeText(QWidget* root, const QString& objectName, const QString& text)
{
    QWidget* widget = findWidget(root, objectName);
    if (!widget) return fail(QStringLiteral("no control named %1").arg(objectName));
    return typeText(widget, text);
}

bool KitDriver::pressKey(Window* window, Qt::Key key)
{
    if (!window || !window->isVisible()) return fail(QStringLiteral("the window is not shown"));
    QWidget* target = QApplication::focusWidget();
    if (!target || target->window() != window) target = window;
    QTest::keyClick(target, key);
    return true;
}

bool KitDriver::dragGrabber(Window* window, double dy)
{
    if (!window) return fail(QStringLiteral("no window"));
    const auto presented = window->presentedViewControllers();
    if (presented.isEmpty()) return fail(QStringLiteral("nothing is presented"));
    PresentationLayer* layer = window->presentationStack().layerOf(presented.last());
    if (!layer || !layer->sheetView()) return fail(QStringLiteral("the top presentation is not a sheet"));
    SheetGrabber* grabber = layer->sheetView()->grabber();
    if (!isTappable(grabber)) return false;
    const QPointF start = QRectF(grabber->rect()).center();
    sendMouse(grabber, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    const int steps = 8;
    for (int i = 1; i <= steps; ++i)
        sendMouse(grabber, QEvent::MouseMove, start + QPointF(0, dy * i / steps), Qt::NoButton, Qt::LeftButton);
    sendMouse(grabber, QEvent::MouseButtonRelease, start + QPointF(0, dy), Qt::LeftButton, Qt::NoButton);
    return true;
}

bool KitDriver::tapAlertAction(Window* window, const QString& title)
{
    auto* alert = qobject_cast<AlertController*>(topMost(window));
    if (!alert) return fail(QStringLiteral("no alert is on top"));
    Button* button = alert->actionButton(title);
    if (!button) return fail(QStringLiteral("the alert has no action %1").arg(title));
    return tap(button);
}

bool KitDriver::dragSlider(Slider* slider, float value)
{
    if (!isTappable(slider)) return false;
    const QPointF from = slider->thumbRect().center();
    const QPointF to(Slider::positionOf(value, slider->trackRect(), slider->minimumValue(), slider->maximumValue()), from.y());
    sendMouse(slider, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    sendMouse(slider, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
    sendMouse(slider, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    sendMouse(slider, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    return true;
}

QList<ViewController*> KitDriver::visibleControllers(Window* window)
{
    QList<ViewController*> out;
    if (!window) return out;
    collect(window->rootViewController(), out);
    for (ViewController* presented : window->presentedViewControllers()) collect(presented, out);
    return out;
}

QStringList KitDriver::controllerStack(Window* window)
{
    QStringList names;
    for (ViewController* c : visibleControllers(window)) names << QString::fromLatin1(c->metaObject()->className());
    return names;
}

QList<ViewController*> KitDriver::presentationChain(Window* window)
{
    return window ? window->presentedViewControllers() : QList<ViewController*>{};
}

ViewController* KitDriver::topMost(Window* window)
{
    const auto visible = visibleControllers(window);
    return visible.isEmpty() ? nullptr : visible.last();
}

QImage KitDriver::screenshot(Window* window)
{
    return window ? window->grab().toImage() : QImage();
}

} // namespace ornivel::test

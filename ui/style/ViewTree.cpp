#include "ui/style/ViewTree.h"

#include "platform/kit/Window.h"

#include <QApplication>
#include <QWidget>

namespace ornivel {

QList<QWidget*> recursiveSubviews(const QList<QWidget*>& views)
{
    QList<QWidget*> result;
    for (QWidget* view : views) {
        if (!view) continue;
        const QList<QWidget*> children = view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        result += children;
        result += recursiveSubviews(children);
    }
    return result;
}

Image snapshotImage(QWidget* view)
{
    const double scale = view->devicePixelRatioF();
    QImage bitmap = view->grab().toImage();
    return Image(std::move(bitmap), scale);
}

void endEditing(QWidget* view)
{
    QWidget* focused = QApplication::focusWidget();
    if (focused && (focused == view || view->isAncestorOf(focused))) focused->clearFocus();
}

Window* foregroundActiveWindow()
{
    if (QGuiApplication::applicationState() != Qt::ApplicationActive) return nullptr;
    return Window::keyWindow();
}

} // namespace ornivel

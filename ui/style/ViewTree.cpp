#include "ui/style/ViewTree.h"

#include "platform/kit/controllers/Window.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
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
    // Only a text box holds an edit to end; a button pressed by keys keeps the keys, so that they
    // are on it again when the screen it opens goes.
    QWidget* focused = QApplication::focusWidget();
    const bool edits = qobject_cast<QLineEdit*>(focused) || qobject_cast<QPlainTextEdit*>(focused) || qobject_cast<QTextEdit*>(focused);
    if (edits && (focused == view || view->isAncestorOf(focused))) focused->clearFocus();
}

Window* foregroundActiveWindow()
{
    if (QGuiApplication::applicationState() != Qt::ApplicationActive) return nullptr;
    return Window::keyWindow();
}

} // namespace ornivel

/*
 * Passes text and pictures to and from Qt's application clipboard and keeps no copy, so a
 * QGuiApplication must exist before any call.
 */
#include "platform/kit/services/SystemPasteboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace ornivel {

QString SystemPasteboard::string() const
{
    return QGuiApplication::clipboard()->text();
}

void SystemPasteboard::setString(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

Image SystemPasteboard::image() const
{
    const QImage bitmap = QGuiApplication::clipboard()->image();
    // A clipboard without a picture gives a null QImage, handed on as an empty Image.
    return bitmap.isNull() ? Image() : Image(bitmap);
}

void SystemPasteboard::setImage(const Image& image)
{
    QGuiApplication::clipboard()->setImage(image.oriented());
}

} // namespace ornivel

#pragma once

#include <QFont>
#include <QMap>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

namespace ornivel {

// One action sheet: its texts, its actions in display order and the handler of each action by
// title. The font is carried for the caller; the anchor is where a popover would point.
struct ActionSheetData {
    QString title;
    QString description;
    std::optional<QFont> font;
    QStringList actions;
    QMap<QString, std::function<void()>> actionHandlers;
    QPointer<QWidget> sourceView;
    QRectF sourceRect;
};

} // namespace ornivel

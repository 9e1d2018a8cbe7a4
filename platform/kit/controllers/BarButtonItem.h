#pragma once

#include "platform/core/Image.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace ornivel {

// One item of a navigation bar: a widget of the screen's own (the item owns it), or a title or
// image with an action, which the bar draws as a button carrying the item's object name.
class BarButtonItem : public QObject {
    Q_OBJECT
public:
    explicit BarButtonItem(QWidget* customView);
    BarButtonItem(const QString& title, std::function<void()> action);
    BarButtonItem(const Image& image, std::function<void()> action);
    ~BarButtonItem() override;

    QWidget* customView() const { return m_customView; }
    QString title() const { return m_title; }
    Image image() const { return m_image; }

    void setAction(std::function<void()> action) { m_action = std::move(action); }
    // Runs the action (what a tap on the drawn button does).
    void trigger();

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

signals:
    void changed();

private:
    QPointer<QWidget> m_customView;
    QString m_title;
    Image m_image;
    std::function<void()> m_action;
    bool m_enabled = true;
};

} // namespace ornivel

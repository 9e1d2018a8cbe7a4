#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

namespace ornivel {

class BarButtonItem;

// What a screen shows in the navigation bar while it is on top: a title or a title view, left and
// right items, and whether the back control shows. Left items run from the leading edge inwards,
// right items from the trailing edge inwards. The item owns its title view.
class NavigationItem : public QObject {
    Q_OBJECT
public:
    using Item = std::shared_ptr<BarButtonItem>;

    explicit NavigationItem(QObject* parent = nullptr);
    ~NavigationItem() override;

    QString title() const { return m_title; }
    void setTitle(const QString& title);

    QWidget* titleView() const { return m_titleView; }
    // Replaces (and deletes) an earlier title view.
    void setTitleView(QWidget* view);

    QList<Item> leftBarButtonItems() const { return m_left; }
    void setLeftBarButtonItems(const QList<Item>& items, bool animated = false);
    Item leftBarButtonItem() const { return m_left.value(0); }
    void setLeftBarButtonItem(const Item& item);

    QList<Item> rightBarButtonItems() const { return m_right; }
    void setRightBarButtonItems(const QList<Item>& items, bool animated = false);
    Item rightBarButtonItem() const { return m_right.value(0); }
    void setRightBarButtonItem(const Item& item);

    bool hidesBackButton() const { return m_hidesBackButton; }
    void setHidesBackButton(bool hides);

signals:
    void changed();

private:
    QString m_title;
    QPointer<QWidget> m_titleView;
    QList<Item> m_left;
    QList<Item> m_right;
    bool m_hidesBackButton = false;
};

} // namespace ornivel

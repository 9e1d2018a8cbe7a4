#pragma once

#include "platform/kit/base/Color.h"

#include <QFont>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace ornivel {

class Button;
class Label;
class NavigationItem;

// The bar of a navigation controller. It shows the top screen's navigation item: its left items
// (or the back control when the screen is not the root and has none), its title or title view,
// and its right items. The back control is a button named "backButton"; the title a label named
// "navigationTitle".
class NavigationBar : public QWidget {
    Q_OBJECT
public:
    explicit NavigationBar(QWidget* parent = nullptr);
    ~NavigationBar() override;

    // A clear background draws nothing; no colour draws the system bar colour.
    Color backgroundColor() const { return m_background; }
    void setBackgroundColor(const Color& color);
    bool isShadowHidden() const { return m_shadowHidden; }
    void setShadowHidden(bool hidden);
    Color tintColor() const { return m_tint; }
    void setTintColor(const Color& color);
    Color titleColor() const { return m_titleColor; }
    void setTitleColor(const Color& color);
    QFont titleFont() const { return m_titleFont; }
    void setTitleFont(const QFont& font);

    // The space above the bar's content (the safe-area top it extends over).
    int topInset() const { return m_topInset; }
    void setTopInset(int inset);
    int preferredHeight() const;

    // Shows an item; fallbackTitle is used when the item has no title.
    void setItem(NavigationItem* item, const QString& fallbackTitle, bool showsBackControl);
    NavigationItem* item() const { return m_item; }

    Button* backButton() const { return m_back; }

signals:
    void backRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void clearShown();
    void layoutContents();
    QWidget* widgetFor(const std::shared_ptr<class BarButtonItem>& item);

    QPointer<NavigationItem> m_item;
    QString m_fallbackTitle;
    bool m_showsBack = false;
    Button* m_back = nullptr;
    Label* m_title = nullptr;
    QList<QPointer<QWidget>> m_left;
    QList<QPointer<QWidget>> m_right;
    QList<QPointer<QWidget>> m_ownButtons; // buttons drawn for items without a view of their own
    QList<QPointer<QWidget>> m_borrowed;    // custom views lent by items
    QPointer<QWidget> m_titleView;
    Color m_background;
    bool m_shadowHidden = false;
    Color m_tint;
    Color m_titleColor;
    QFont m_titleFont;
    int m_topInset = 0;
};

} // namespace ornivel

#pragma once

#include "platform/kit/base/Color.h"

#include <QFont>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace ornivel {

class TabBarItem;

// The bar of a tab-bar controller: one slot per tab, equal widths, image above title. Each slot
// is a button named "tabBarItem<index>". Subclasses choose their own height.
class TabBar : public QWidget {
    Q_OBJECT
public:
    explicit TabBar(QWidget* parent = nullptr);

    void setItems(const QList<TabBarItem*>& items);
    QList<TabBarItem*> items() const;
    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int index);

    Color tintColor() const { return m_tint; }
    void setTintColor(const Color& color);
    Color unselectedItemTintColor() const { return m_unselectedTint; }
    void setUnselectedItemTintColor(const Color& color);
    Color backgroundColor() const { return m_background; }
    void setBackgroundColor(const Color& color);
    QFont titleFont() const { return m_titleFont; }
    void setTitleFont(const QFont& font);

    // The bottom safe-area inset the bar extends over.
    int bottomInset() const { return m_bottomInset; }
    void setBottomInset(int inset);
    // The bar's height for a bottom safe-area inset.
    virtual int preferredHeight(int bottomSafeInset) const;
    // A slot's frame in the bar.
    QRect itemRect(int index) const;

signals:
    void itemTapped(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void layoutSlots();

    QList<QPointer<TabBarItem>> m_items;
    QList<QWidget*> m_slots;
    int m_selected = -1;
    Color m_tint;
    Color m_unselectedTint;
    Color m_background;
    QFont m_titleFont;
    int m_bottomInset = 0;
};

} // namespace ornivel

#pragma once

#include "platform/kit/base/IndexPath.h"
#include "platform/kit/lists/SwipeAction.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class QContextMenuEvent;
class QKeyEvent;
class QWidget;

namespace ornivel {

class CollectionView;
class CollectionViewCell;

// Deletes an item of a collection view from the keyboard and the mouse: Delete (or Backspace) on
// the focused item, or "Delete" in the item's context menu (a right-click on it, the Menu key or
// Shift+F10 on the focused item). After a delete from the keyboard the focus goes to the item that
// took its place. The owner says what deleting an item does; an item it gives no action keeps its
// keys and opens no menu.
class ItemDeletion : public QObject {
    Q_OBJECT
public:
    // The handler runs the delete and calls its completion with whether it was done.
    using ActionFor = std::function<SwipeAction::Handler(const IndexPath&)>;

    // Belongs to the view and watches its input from then on.
    ItemDeletion(CollectionView* view, ActionFor actionFor);

    // The item the keyboard is on: the one whose cell has the focus or holds it, else, while the
    // view itself has the focus, the one selected item.
    std::optional<IndexPath> focusedItem() const;
    // Runs the item's delete action; false when it has none.
    bool perform(const IndexPath& path);
    // Whether this cell's item opens a menu here (assistive technology offers it as an action).
    static bool opensMenu(const CollectionViewCell* cell);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool hasFocusInside() const;
    bool run(const IndexPath& path, bool refocus);
    bool deleteByKey(const QKeyEvent& event);
    bool openMenu(const QContextMenuEvent& event);
    void focusItemNear(const IndexPath& path);

    CollectionView* m_view;
    QWidget* m_viewport;
    ActionFor m_actionFor;
    // The open context menu of an item ("rowContextMenu").
    QPointer<QWidget> m_menu;
};

} // namespace ornivel

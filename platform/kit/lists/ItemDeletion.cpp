#include "platform/kit/lists/ItemDeletion.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/kit/base/Appearance.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/CollectionViewCell.h"
#include "platform/kit/focus/KeyboardFocus.h"
#include "platform/kit/input/ContextMenuKeys.h"
#include "platform/kit/base/Localizable.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>

namespace ornivel {

ItemDeletion::ItemDeletion(CollectionView* view, ActionFor actionFor)
    : QObject(view)
    , m_view(view)
    , m_viewport(view->viewport())
    , m_actionFor(std::move(actionFor))
{
    ContextMenuKeys::install();
    // Keys come up from the focused cell to the view; a right-click on a cell reaches the viewport.
    view->installEventFilter(this);
    m_viewport->installEventFilter(this);
}

bool ItemDeletion::eventFilter(QObject* watched, QEvent* event)
{
    // Compared with the pointers kept at construction: the filter also sees the events of the
    // view's own destruction, when it is no longer a scroll area to ask for its viewport.
    if (watched != m_view && watched != m_viewport) return false;
    if (event->type() == QEvent::KeyPress && watched == m_view) return deleteByKey(*static_cast<QKeyEvent*>(event));
    if (event->type() == QEvent::ContextMenu) return openMenu(*static_cast<QContextMenuEvent*>(event));
    return false;
}

std::optional<IndexPath> ItemDeletion::focusedItem() const
{
    if (!hasFocusInside()) return std::nullopt;
    QWidget* focused = QApplication::focusWidget();
    for (QWidget* w = focused; w && w != m_view; w = w->parentWidget())
        if (auto* cell = qobject_cast<CollectionViewCell*>(w))
            if (const auto path = m_view->indexPathForCell(cell)) return path;
    if (focused != m_view && focused != m_view->viewport()) return std::nullopt;
    const QList<IndexPath> selected = m_view->indexPathsForSelectedItems();
    if (selected.size() == 1) return selected.first();
    return std::nullopt;
}

bool ItemDeletion::hasFocusInside() const
{
    QWidget* focused = QApplication::focusWidget();
    return focused && (focused == m_view || m_view->isAncestorOf(focused));
}

bool ItemDeletion::perform(const IndexPath& path)
{
    return run(path, hasFocusInside());
}

bool ItemDeletion::run(const IndexPath& path, bool refocus)
{
    const SwipeAction::Handler handler = m_actionFor ? m_actionFor(path) : SwipeAction::Handler();
    if (!handler) return false;
    QPointer<ItemDeletion> self(this);
    handler([self, path, refocus](bool performed) {
        if (!self || !performed || !refocus) return;
        self->focusItemNear(path);
        // A view that reloads on the next turn (after its store tells it) takes the item from
        // under the focus again; the focus comes back once that is done.
        MainQueue::async(self.data(), [self, path] {
            if (self) self->focusItemNear(path);
        });
    });
    return true;
}

void ItemDeletion::focusItemNear(const IndexPath& path)
{
    m_view->layoutIfNeeded();
    const int count = path.section < m_view->numberOfSections() ? m_view->numberOfItems(path.section) : 0;
    if (count <= 0) {
        // An empty list (its empty state on show) is no stop: the keys are held nowhere (a screen
        // reader hears nothing of that), without a ring, and the next Tab goes on from there.
        if (QWidget* top = m_view->window(); top && m_view->isAncestorOf(QApplication::focusWidget())) KeyboardFocus::holdNowhere(top);
        return;
    }
    const IndexPath next{path.section, std::min(path.item, count - 1)};
    m_view->scrollToItem(next, CollectionView::ScrollPosition::None, false);
    if (CollectionViewCell* cell = m_view->cellForItem(next)) cell->setFocus(Qt::OtherFocusReason);
    else m_view->setFocus(Qt::OtherFocusReason);
}

bool ItemDeletion::opensMenu(const CollectionViewCell* cell)
{
    for (const QWidget* w = cell ? cell->parentWidget() : nullptr; w; w = w->parentWidget()) {
        auto* view = qobject_cast<const CollectionView*>(w);
        if (!view) continue;
        const auto* deletion = view->findChild<ItemDeletion*>(QString(), Qt::FindDirectChildrenOnly);
        const std::optional<IndexPath> path = view->indexPathForCell(cell);
        return deletion && path && deletion->m_actionFor && deletion->m_actionFor(*path);
    }
    return false;
}

bool ItemDeletion::deleteByKey(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if ((event.key() != Qt::Key_Delete && event.key() != Qt::Key_Backspace) || modifiers != Qt::NoModifier) return false;
    const auto item = focusedItem();
    return item && perform(*item);
}

bool ItemDeletion::openMenu(const QContextMenuEvent& event)
{
    const bool fromKeyboard = event.reason() == QContextMenuEvent::Keyboard;
    const std::optional<IndexPath> item =
        fromKeyboard ? focusedItem() : m_view->indexPathForItem(m_view->contentPoint(m_view->viewport()->mapFromGlobal(event.globalPos())));
    if (!item || !m_actionFor || !m_actionFor(*item)) return false;
    if (m_menu) m_menu->close();
    auto* menu = new QMenu(m_view);
    menu->setObjectName(QStringLiteral("rowContextMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // A menu is a window of its own and takes no colours from the view's window.
    menu->setPalette(Appearance::palette(Appearance::styleOf(m_view)));
    QAction* remove = menu->addAction(localized(QStringLiteral("Delete")));
    const bool refocus = hasFocusInside();
    const IndexPath path = *item;
    connect(remove, &QAction::triggered, this, [this, path, refocus] { run(path, refocus); });
    // From the keyboard, Enter chooses it at once.
    if (fromKeyboard) menu->setActiveAction(remove);
    m_menu = menu;
    menu->popup(event.globalPos());
    return true;
}

} // namespace ornivel

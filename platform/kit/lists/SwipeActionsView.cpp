/*
 * Turns a list of swipe actions into a row of buttons that fill the widget and reports a click by
 * the action's index. setActions() rebuilds the buttons and lays them out at once; later resizes
 * only share out the width again.
 */
#include "platform/kit/lists/SwipeActionsView.h"

#include "platform/kit/views/Button.h"

namespace ornivel {

namespace {
// White titles read at 4.5:1 on it.
const QColor kDestructive(0xD7, 0x00, 0x15);
const QColor kNormal(142, 142, 147);
} // namespace

SwipeActionsView::SwipeActionsView(QWidget* parent) : QWidget(parent) {}

void SwipeActionsView::setActions(const QList<SwipeAction>& actions)
{
    qDeleteAll(m_buttons);
    m_buttons.clear();
    for (int i = 0; i < actions.size(); ++i) {
        const SwipeAction& action = actions[i];
        auto* button = new Button(action.title, this);
        button->setObjectName(QStringLiteral("swipeAction"));
        if (!action.image.isNull()) button->setImage(action.image);
        button->setTitleColor(Qt::white);
        button->setBackgroundColor(action.backgroundColor.isValid()
                                       ? action.backgroundColor
                                       : Color(action.style == SwipeAction::Style::Destructive ? kDestructive : kNormal));
        // The index is captured by value, so it matches the action's position in the list given to
        // this call.
        connect(button, &Button::clicked, this, [this, i] { emit triggered(i); });
        button->show();
        m_buttons << button;
    }
    // New buttons need a geometry even when the widget's size stays the same; the handler ignores
    // its argument, so null will do.
    resizeEvent(nullptr);
}

void SwipeActionsView::resizeEvent(QResizeEvent*)
{
    if (m_buttons.isEmpty()) return;
    // The first action sits nearest the row, so the buttons run from the leading edge.
    const int count = int(m_buttons.size());
    const int w = width();
    for (int i = 0; i < count; ++i) {
        // Each edge is computed from the full width, so rounding leaves no gap: a width of 100
        // with three buttons gives edges 0, 33, 66 and 100.
        const int left = w * i / count;
        const int right = w * (i + 1) / count;
        m_buttons[i]->setGeometry(left, 0, right - left, height());
    }
}

} // namespace ornivel

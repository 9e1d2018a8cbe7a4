#pragma once

#include "platform/kit/lists/SwipeAction.h"

#include <QList>
#include <QWidget>

namespace ornivel {

class Button;

// The buttons behind a swiped table row, side by side, the first nearest the row. Each button is
// named "swipeAction"; tapping one emits triggered with its index.
class SwipeActionsView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kActionWidth = 74;

    explicit SwipeActionsView(QWidget* parent = nullptr);

    void setActions(const QList<SwipeAction>& actions);
    int actionCount() const { return int(m_buttons.size()); }
    // The width the buttons want when the row is open.
    int preferredWidth() const { return kActionWidth * int(m_buttons.size()); }
    Button* button(int index) const { return index >= 0 && index < m_buttons.size() ? m_buttons[index] : nullptr; }

signals:
    void triggered(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<Button*> m_buttons;
};

} // namespace ornivel

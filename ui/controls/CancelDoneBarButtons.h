#pragma once

#include <QPointer>

#include <functional>

class QObject;

namespace ornivel {

class Button;
class CancelButton;
class NavigationItem;

// The "Cancel" and "Done" pair of a settings screen's navigation bar: Cancel on the left in the
// secondary colour, Done on the right in semibold and the primary colour. The buttons exist from
// the start, so a screen can hand them out before its view loads; once installed, the navigation
// item owns them.
class CancelDoneBarButtons {
public:
    CancelDoneBarButtons();
    ~CancelDoneBarButtons();
    CancelDoneBarButtons(const CancelDoneBarButtons&) = delete;
    CancelDoneBarButtons& operator=(const CancelDoneBarButtons&) = delete;

    CancelButton* cancelButton() const;
    Button* doneButton() const;

    // Puts the pair on the item; the actions run while context lives.
    void install(NavigationItem& item, QObject* context, std::function<void()> onCancel, std::function<void()> onDone);
    // The colours again, after a change of appearance.
    void refreshColors();

private:
    QPointer<CancelButton> m_cancel;
    QPointer<Button> m_done;
    bool m_installed = false;
};

} // namespace ornivel

#pragma once

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace ornivel {

class FocusRing;

// Where the focus goes when what held it leaves: a control that went away (by itself, or with
// the row around it), a presentation that closed and gives it back to its opener, an overlay that
// closed. The window keeps one and tells it what happens; it knows the window only as the one
// that takes the keys meanwhile, held nowhere, and the scope Tab walks (the top presentation,
// else the root's view).
class FocusHandOver {
public:
    FocusHandOver(QWidget* window, FocusRing* ring, std::function<QWidget*()> scope);

    // Whether the keyboard was used last: the ring shows then, not after a click moved things.
    void setKeyboardLast(bool keyboardLast) { m_keyboardLast = keyboardLast; }
    bool keyboardLast() const { return m_keyboardLast; }

    // The focused control went hidden or disabled: the keys are held nowhere, and, where the
    // keyboard was in use, hands them on to the control after it once things settle.
    void controlWent(QWidget* focused);
    // The focused control was disabled with the view around it (a screen disabled while a
    // picture downloads), which leaves the keys nowhere: it stays the opener of what opens
    // meanwhile.
    void controlDisabled(QWidget* control);
    // Where the control that went stood (the nearest view of it still shown), within the scope:
    // the next Tab goes on from there rather than from the top. Null when it is nowhere there.
    QWidget* anchor(const QWidget* scope) const;
    void forgetAnchor()
    {
        m_anchor = nullptr;
        m_disabled = nullptr;
    }
    // The control a screen or sheet that comes now is opened from, and gives the focus back to
    // as it goes: the focused control, else the one a key is clicking, else the one that lost the
    // keys by being disabled while it stays on show (a screen disabled while a picture it opens
    // downloads). Null when there is none.
    QWidget* opener() const;
    // A presentation that closed gives the focus back to the control that had it before, unless
    // the focus has found a place of its own meanwhile. A text field is not given it back: it
    // would begin editing without the user asking.
    void returnFocus(QWidget* opener);
    // Left with the window, or with a screen's whole view: the first control on top.
    void focusTopAfterOverlay();
    // A presentation that came (its layer, and the screen's view in it) takes the focus on its
    // first control as soon as one can take it (a panel that slides or fades in after it), else
    // holds it on the screen meanwhile; never while something was laid over it since.
    void arrive(QWidget* place, QWidget* screenView);

private:
    // The control after the one that went, in reading order from its middle, or from the point
    // given (where the row around it stood).
    QWidget* successorOf(QWidget* gone, std::optional<QPoint> from = std::nullopt) const;
    QWidget* hiddenRowOf(QWidget* gone) const;
    // The keys to the control where it takes them, with the ring where the keyboard is in use.
    void handTo(QWidget* target);

    QWidget* m_window;
    FocusRing* m_ring;
    std::function<QWidget*()> m_scope;
    bool m_keyboardLast = false;
    QPointer<QWidget> m_anchor;
    QPointer<QWidget> m_disabled; // the control that lost the keys by being disabled, while the keys are held nowhere
    QPointer<QWidget> m_going; // a control that went away by itself, until it has handed the keys on
};

} // namespace ornivel

#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace ornivel {

class FocusHandOver;

// A click on a control that takes no focus by click (a button) hands the focus, in Qt, to the
// nearest view above it that does: a presentation's layer, a screen's whole view, a scroll view.
// None of those is a control: a screen reader would read the focus on a place that says nothing,
// and a sheet the click opens would give the focus back to that place. The focus stays where it was
// instead, or, where that control is out of sight, goes to the clicked control, as a tap gives it;
// a click on the place itself (beside its controls) is the place's.
//
// A control that its own click hides (a clear button once the text is gone), the keys left
// nowhere by it, hands them on as when it goes away under the keys, to the control after it.
class ClickFocus : public QObject {
public:
    ClickFocus(QWidget* window, FocusHandOver& handOver);

    // A place that holds controls and takes the keys for itself, never a control of its own.
    static bool isPlace(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void handOnIfGone(QWidget* control);

    QWidget* m_window;
    FocusHandOver& m_handOver;
    const QEvent* m_press = nullptr; // the press on its way, until its release
    QPointer<QWidget> m_pressed; // the control that press reached
    QPointer<QWidget> m_clicked; // the control last clicked, until the next press or key
    QPointer<QWidget> m_previous;
    QPointer<QWidget> m_takenByClick;
};

} // namespace ornivel

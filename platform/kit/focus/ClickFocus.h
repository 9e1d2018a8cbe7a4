#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace ornivel {

// A click on a control that takes no focus by click (a button) hands the focus, in Qt, to the
// nearest view above it that does: a presentation's layer, a screen's whole view, a scroll view.
// None of those is a control: a screen reader would read the focus on a place that says nothing,
// and a sheet the click opens would give the focus back to that place. The focus stays where it was
// instead, or, where that control is out of sight, goes to the clicked control, as a tap gives it;
// a click on the place itself (beside its controls) is the place's.
class ClickFocus : public QObject {
public:
    explicit ClickFocus(QWidget* window);

    // A place that holds controls and takes the keys for itself, never a control of its own.
    static bool isPlace(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    QPointer<QWidget> m_previous;
    QPointer<QWidget> m_takenByClick;
};

} // namespace ornivel

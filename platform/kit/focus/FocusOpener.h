#pragma once

#include "platform/kit/base/IndexPath.h"

#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

namespace ornivel {

// The control that had the focus as a screen or a sheet came, given the focus back when it goes.
// One of a place whose controls are made anew (a navigation bar, whose screen sets its items up
// each time it appears) is found again by its name and place there; a row of a list, or a control
// of one, by its item when the list was reloaded meanwhile.
class FocusOpener {
public:
    FocusOpener() = default;
    explicit FocusOpener(QWidget* control);
    // The control while it stands where it stood, else the one now in its place.
    QWidget* control() const;

    // Marks a place whose controls are made anew while it stays (a navigation bar).
    static void setRemakesControls(QWidget* place);
    // A press that comes by neither a key nor a click (a screen reader's Press) makes its control
    // the opener of what it opens, as a key press does: the control takes the focus first, as a
    // tap gives it, unless it is a text field (focusing one would start an edit).
    static void pressFrom(QWidget* control);

private:
    QWidget* inPlace() const;
    QWidget* inList() const;

    QPointer<QWidget> m_control;
    QString m_name;
    QPointer<QWidget> m_place;
    QPoint m_middle; // in the place
    QPointer<QWidget> m_list;
    QPointer<QWidget> m_row;
    std::optional<IndexPath> m_item;
};

} // namespace ornivel

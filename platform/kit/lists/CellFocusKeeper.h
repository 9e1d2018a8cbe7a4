#pragma once

#include "platform/kit/base/IndexPath.h"

#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace ornivel {

// The control that had the focus in a cell a reload let go (its item, and the names down from
// the cell to it): the cell drawn anew for that item has it again.
class CellFocusKeeper {
public:
    // Notes where the focus is when it is in the cell (or is the cell).
    void hold(const QWidget* cell, const IndexPath& path);
    // Gives the held focus back inside the cell now shown for its item, and forgets it.
    void restore(const std::function<QWidget*(const IndexPath&)>& cellFor);

private:
    struct HeldFocus {
        IndexPath item;
        QStringList names;
    };
    std::optional<HeldFocus> m_heldFocus;
};

} // namespace ornivel

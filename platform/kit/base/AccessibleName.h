#pragma once

#include <QString>

namespace ornivel::AccessibleName {

// The name of a control that acts on its row, for a screen reader: the action and the row's own
// text in one line ("Try a cat on the moon"), the action alone where the row says nothing, so
// that every row's control is told apart from the next one's.
QString ofAction(const QString& action, const QString& rowText);

} // namespace ornivel::AccessibleName

#pragma once

#include <QString>

class QLabel;

namespace ornivel {

// The plain text a label shows, with any markup of a rich-text label removed.
QString plainTextOf(const QLabel* label);

// The plain text of a text shown where Qt takes markup when it looks like markup (a tool tip).
QString plainTextOf(const QString& autoText);

} // namespace ornivel

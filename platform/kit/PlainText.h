#pragma once

#include <QString>

class QLabel;

namespace ornivel {

// The plain text a label shows, with any markup of a rich-text label removed.
QString plainTextOf(const QLabel* label);

} // namespace ornivel

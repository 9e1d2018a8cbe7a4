#pragma once

#include <QString>

class QLabel;

namespace ornivel {

// The plain text a label shows, with any markup of a rich-text label removed, and without the
// invisible marks that only tell the drawing where a line may break.
QString plainTextOf(const QLabel* label);

// The plain text of a text shown where Qt takes markup when it looks like markup (a tool tip).
QString plainTextOf(const QString& autoText);

// A text as read aloud: without zero-width spaces, soft hyphens and word joiners, which a
// screen reader may spell out or stop at.
QString withoutBreakMarks(QString text);

} // namespace ornivel

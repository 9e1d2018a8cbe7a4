#pragma once

#include <QStringList>

class QPlainTextEdit;

namespace ornivel {

// The banned words of a refused prompt, drawn in the error colour in the text they were found in
// until the user moves on: the next move of the caret draws the whole text plainly again.
class PromptWordMarks {
public:
    static void mark(QPlainTextEdit* view, const QStringList& words);
    // Plain colour over the whole text again, when some of it is marked; the text itself is left
    // as it is and no edit is reported.
    static void clear(QPlainTextEdit* view);
    // Whether some of the text carries another colour than the plain one.
    static bool hasMarks(const QPlainTextEdit* view);
};

} // namespace ornivel

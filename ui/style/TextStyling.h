#pragma once

#include "platform/kit/base/Color.h"
#include "platform/kit/base/PlainText.h"

#include <QList>
#include <QString>
#include <QStringList>

class QLabel;
class QPlainTextEdit;

namespace ornivel {

// A span of text in UTF-16 units, as QString counts them.
struct TextRange {
    qsizetype location = 0;
    qsizetype length = 0;
    qsizetype end() const { return location + length; }
    bool operator==(const TextRange&) const = default;
};

// Every case-insensitive occurrence of word in text, from the start; each search resumes at the
// end of the previous match, so occurrences never overlap. An empty word gives none.
QList<TextRange> ranges(const QString& text, const QString& word);
QList<TextRange> ranges(const QPlainTextEdit* view, const QString& word);

// Rebuilds the view's formatting from its plain text: the whole text in "OnSurface" (when the
// palette has it), each occurrence of each word in `color` (later words win), and the view's
// font over the whole text. Leaves the text itself untouched and reports no edit.
void highlightWords(QPlainTextEdit* view, const QStringList& words, const Color& color);

// The label shows its current plain text with one paragraph style, dropping earlier formatting:
// extra space between lines, in points, or a line height as a multiple of the font's.
// The label is then in rich text built from the escaped text; set later texts through these
// again, or put it back with setTextFormat(Qt::PlainText).
void setLineSpacing(QLabel* label, int spacing);
void setLineHeightMultiple(QLabel* label, double multiple);

} // namespace ornivel

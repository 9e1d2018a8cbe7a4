#include "ui/style/TextStyling.h"

#include "platform/kit/views/TextView.h"
#include "ui/style/UIColor.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace ornivel {

namespace {

void setFormat(QTextDocument* document, qsizetype from, qsizetype to, const QTextCharFormat& format, bool merge)
{
    QTextCursor cursor(document);
    cursor.setPosition(int(from));
    cursor.setPosition(int(to), QTextCursor::KeepAnchor);
    if (merge) cursor.mergeCharFormat(format);
    else cursor.setCharFormat(format);
}

// The label's text as one paragraph style over escaped plain text; markup in the text stays text.
void applyParagraph(QLabel* label, const std::function<void(QTextBlockFormat&)>& style)
{
    const QString text = plainTextOf(label);
    QTextDocument document;
    // The HTML carries the document's font; without this it would be the application's, not the label's.
    document.setDefaultFont(label->font());
    document.setPlainText(text);
    QTextCursor cursor(&document);
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    style(format);
    cursor.setBlockFormat(format);
    label->setTextFormat(Qt::RichText);
    label->setText(document.toHtml());
}

// Colours exactly the given ranges, clipped to the text.
void highlightRanges(QPlainTextEdit* view, const QList<TextRange>& marked, const Color& color)
{
    QTextDocument* document = view->document();
    const QString text = view->toPlainText();
    // Formatting is no edit: keep textChanged quiet so listeners that highlight on each edit
    // do not call back into here.
    const QSignalBlocker blocker(view);
    const qsizetype length = text.size();
    setFormat(document, 0, length, QTextCharFormat(), false);
    if (length == 0) return;
    // Colours that follow the appearance, so that a later change of theme recolours the text.
    if (const auto onSurface = UIColor::onSurface()) {
        QTextCharFormat base;
        TextView::setForeground(base, *onSurface, view);
        setFormat(document, 0, length, base, true);
    }
    QTextCharFormat flagged;
    TextView::setForeground(flagged, color, view);
    for (const TextRange& range : marked) {
        const qsizetype from = std::clamp<qsizetype>(range.location, 0, length);
        const qsizetype to = std::clamp<qsizetype>(range.end(), from, length);
        if (to > from) setFormat(document, from, to, flagged, true);
    }
    QTextCharFormat font;
    font.setFont(view->font());
    setFormat(document, 0, length, font, true);
}

} // namespace

QList<TextRange> ranges(const QString& text, const QString& word)
{
    QList<TextRange> found;
    if (word.isEmpty()) return found;
    qsizetype from = 0;
    while (true) {
        const qsizetype at = text.indexOf(word, from, Qt::CaseInsensitive);
        if (at < 0) break;
        found.append(TextRange{at, word.size()});
        from = at + word.size();
    }
    return found;
}

QList<TextRange> ranges(const QPlainTextEdit* view, const QString& word)
{
    return ranges(view->toPlainText(), word);
}

void highlightWords(QPlainTextEdit* view, const QStringList& words, const Color& color)
{
    const QString text = view->toPlainText();
    QList<TextRange> marked;
    for (const QString& word : words) marked += ranges(text, word);
    highlightRanges(view, marked, color);
}

void setLineSpacing(QLabel* label, int spacing)
{
    applyParagraph(label, [spacing](QTextBlockFormat& format) {
        format.setLineHeight(spacing, QTextBlockFormat::LineDistanceHeight);
    });
}

void setLineHeightMultiple(QLabel* label, double multiple)
{
    applyParagraph(label, [multiple](QTextBlockFormat& format) {
        format.setLineHeight(multiple * 100, QTextBlockFormat::ProportionalHeight);
    });
}

} // namespace ornivel

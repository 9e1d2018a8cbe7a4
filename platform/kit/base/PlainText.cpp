/*
 * Reduces label and tool-tip texts to plain text, parsing markup where Qt would take it as such
 * and then removing invisible break marks.
 */
#include "platform/kit/base/PlainText.h"

#include <QLabel>
#include <QTextDocumentFragment>

namespace ornivel {

QString plainTextOf(const QLabel* label)
{
    switch (label->textFormat()) {
    case Qt::RichText: return withoutBreakMarks(QTextDocumentFragment::fromHtml(label->text()).toPlainText());
    // AutoText leaves the choice to Qt's guess, so the overload below makes that guess from the
    // text.
    case Qt::AutoText: return plainTextOf(label->text());
    // Other formats are not parsed, so a "<b>" in a plain-text label stays as written.
    default: return withoutBreakMarks(label->text());
    }
}

QString plainTextOf(const QString& autoText)
{
    return withoutBreakMarks(Qt::mightBeRichText(autoText) ? QTextDocumentFragment::fromHtml(autoText).toPlainText() : autoText);
}

QString withoutBreakMarks(QString text)
{
    text.remove(QChar(0x00AD)); // soft hyphen
    text.remove(QChar(0x200B)); // zero-width space
    text.remove(QChar(0x2060)); // word joiner
    text.remove(QChar(0xFEFF)); // zero-width no-break space
    return text;
}

} // namespace ornivel

/*
 * Reads a label's text as plain text, converting it only when the label's format, or Qt's guess
 * for automatic format, says it is markup.
 */
#include "platform/kit/PlainText.h"

#include <QLabel>
#include <QTextDocumentFragment>

namespace ornivel {

QString plainTextOf(const QLabel* label)
{
    const bool rich = label->textFormat() == Qt::RichText
                      || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    return rich ? QTextDocumentFragment::fromHtml(label->text()).toPlainText() : label->text();
}

} // namespace ornivel

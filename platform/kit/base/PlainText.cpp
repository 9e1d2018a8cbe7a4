#include "platform/kit/base/PlainText.h"

#include <QLabel>
#include <QTextDocumentFragment>

namespace ornivel {

QString plainTextOf(const QLabel* label)
{
    switch (label->textFormat()) {
    case Qt::RichText: return QTextDocumentFragment::fromHtml(label->text()).toPlainText();
    case Qt::AutoText: return plainTextOf(label->text());
    default: return label->text();
    }
}

QString plainTextOf(const QString& autoText)
{
    return Qt::mightBeRichText(autoText) ? QTextDocumentFragment::fromHtml(autoText).toPlainText() : autoText;
}

} // namespace ornivel

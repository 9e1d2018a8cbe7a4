#pragma once

#include <QColor>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

namespace ornivel::test {

// The foreground the view's formatting gives the character at position; invalid where it gives none.
inline QColor foregroundAt(const QPlainTextEdit* view, int position)
{
    const QTextBlock block = view->document()->findBlock(position);
    for (auto it = block.begin(); !it.atEnd(); ++it)
        if (it.fragment().contains(position)) return it.fragment().charFormat().foreground().color();
    return {};
}

} // namespace ornivel::test

/*
 * Marks words in a text box and takes the marks away by colour alone: a stretch counts as marked
 * when its foreground differs from the plain text colour, so no list of marked places is kept.
 * Clearing asks hasMarks() first and leaves an unmarked document untouched.
 */
#include "features/blocks/prompt/PromptWordMarks.h"

#include "platform/kit/views/TextView.h"
#include "ui/style/TextStyling.h"
#include "ui/style/UIColor.h"

#include <QPlainTextEdit>
#include <QStringList>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace ornivel {

void PromptWordMarks::mark(QPlainTextEdit* view, const QStringList& words)
{
    highlightWords(view, words, UIColor::orNeutral(UIColor::error()));
}

void PromptWordMarks::clear(QPlainTextEdit* view)
{
    if (!hasMarks(view)) return;
    // A format change also counts as a change of the document, so the view's signals are held back
    // until this returns.
    const QSignalBlocker blocker(view);
    QTextCursor all(view->document());
    all.select(QTextCursor::Document);
    QTextCharFormat plain;
    TextView::setForeground(plain, UIColor::orNeutral(UIColor::onSurface()), view);
    all.mergeCharFormat(plain);
}

bool PromptWordMarks::hasMarks(const QPlainTextEdit* view)
{
    const QColor plain = UIColor::orNeutral(UIColor::onSurface()).resolved(view);
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            // Text with no foreground of its own counts as plain.
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().color() != plain) return true;
        }
    return false;
}

} // namespace ornivel

/*
 * Serves the text and editing interfaces for two kinds of widget, branching in each operation on
 * whether the widget is a QLineEdit or else a QPlainTextEdit. Offsets from outside are clamped to
 * characterCount, which for a line is the length of the text as shown, masked or not. Deleting and
 * inserting both go through replaceText, where takesEdits decides whether the text may change.
 * Nothing is cached: text, cursor and selection are read from the widget on each call.
 */
#include "platform/kit/accessible/AccessibleTextField.h"

#include "platform/kit/input/UserInteraction.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace ornivel {

AccessibleTextField::AccessibleTextField(QWidget* widget) : QAccessibleWidget(widget, QAccessible::EditableText) {}

QLineEdit* AccessibleTextField::lineEdit() const { return qobject_cast<QLineEdit*>(widget()); }

// Used without a null check wherever lineEdit() is null, so the widget must be one of these two
// classes.
QPlainTextEdit* AccessibleTextField::textEdit() const { return qobject_cast<QPlainTextEdit*>(widget()); }

QString AccessibleTextField::shownText() const
{
    if (QLineEdit* line = lineEdit()) {
        if (line->echoMode() == QLineEdit::Normal) return line->text();
        if (line->echoMode() == QLineEdit::NoEcho) return QString();
        // One star for each QChar keeps offsets into the masked text equal to offsets into the
        // real one, which replaceText relies on. A password of 7 characters reads as 7 stars.
        return QString(line->text().size(), QLatin1Char('*'));
    }
    return textEdit()->toPlainText();
}

bool AccessibleTextField::isReadOnly() const
{
    return lineEdit() ? lineEdit()->isReadOnly() : textEdit()->isReadOnly();
}

bool AccessibleTextField::takesEdits() const
{
    return !isReadOnly() && UserInteraction::takesPresses(widget());
}

QString AccessibleTextField::text(QAccessible::Text t) const
{
    // As Qt reads a field: its text is a line's value, its hint its description when it has none.
    QString read = t == QAccessible::Value && lineEdit() ? shownText() : QString();
    // The base class is asked only when the first step gave nothing, and the placeholder serves
    // only when the base class has no description either.
    if (read.isEmpty()) read = QAccessibleWidget::text(t);
    if (read.isEmpty() && t == QAccessible::Description && lineEdit()) read = lineEdit()->placeholderText();
    return read;
}

QAccessible::State AccessibleTextField::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.selectableText = true;
    s.readOnly = isReadOnly();
    s.editable = !s.readOnly;
    // Any echo mode but Normal counts as a password, matching the modes in which shownText
    // withholds the text.
    if (QLineEdit* line = lineEdit()) s.passwordEdit = line->echoMode() != QLineEdit::Normal;
    else s.multiLine = true;
    // Under another screen or letting touches through, it is no field now.
    if (UserInteraction::readsLocked(widget())) {
        s.disabled = true;
        s.focusable = false;
        s.focused = false;
    }
    return s;
}

void AccessibleTextField::doAction(const QString& actionName)
{
    // The focus goes where a click could go, no further.
    if (UserInteraction::takesPresses(widget())) QAccessibleWidget::doAction(actionName);
}

void* AccessibleTextField::interface_cast(QAccessible::InterfaceType type)
{
    // Each interface is a separate base of this object, so the cast must name the one asked for
    // before the pointer becomes void*.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

void AccessibleTextField::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    // One selection at most is kept, so index 0 is the only valid one; any other reads as the
    // empty range 0 to 0 set above.
    if (selectionIndex != 0) return;
    if (QLineEdit* line = lineEdit()) {
        if (!line->hasSelectedText()) return;
        *startOffset = line->selectionStart();
        *endOffset = line->selectionEnd();
        return;
    }
    const QTextCursor cursor = textEdit()->textCursor();
    *startOffset = cursor.selectionStart();
    *endOffset = cursor.selectionEnd();
}

int AccessibleTextField::selectionCount() const
{
    if (QLineEdit* line = lineEdit()) return line->hasSelectedText() ? 1 : 0;
    return textEdit()->textCursor().hasSelection() ? 1 : 0;
}

void AccessibleTextField::addSelection(int startOffset, int endOffset)
{
    // There is no second selection to add, so this replaces the current one.
    setSelection(0, startOffset, endOffset);
}

void AccessibleTextField::removeSelection(int selectionIndex)
{
    if (selectionIndex != 0) return;
    if (QLineEdit* line = lineEdit()) {
        line->deselect();
        return;
    }
    // textCursor() returns a copy, so the change shows only once it is handed back with
    // setTextCursor.
    QTextCursor cursor = textEdit()->textCursor();
    cursor.clearSelection();
    textEdit()->setTextCursor(cursor);
}

void AccessibleTextField::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0) return;
    const int count = characterCount();
    startOffset = std::clamp(startOffset, 0, count);
    endOffset = std::clamp(endOffset, 0, count);
    if (QLineEdit* line = lineEdit()) {
        // The end may lie before the start: 5 to 2 gives a length of -3, which selects backwards
        // and leaves the cursor at 2. The text view below does the same with its anchor at 5 and
        // its position at 2.
        line->setSelection(startOffset, endOffset - startOffset);
        return;
    }
    QTextCursor cursor = textEdit()->textCursor();
    cursor.setPosition(startOffset);
    cursor.setPosition(endOffset, QTextCursor::KeepAnchor);
    textEdit()->setTextCursor(cursor);
}

int AccessibleTextField::cursorPosition() const
{
    if (QLineEdit* line = lineEdit()) return line->cursorPosition();
    return textEdit()->textCursor().position();
}

void AccessibleTextField::setCursorPosition(int position)
{
    position = std::clamp(position, 0, characterCount());
    if (QLineEdit* line = lineEdit()) {
        line->setCursorPosition(position);
        return;
    }
    QTextCursor cursor = textEdit()->textCursor();
    cursor.setPosition(position);
    textEdit()->setTextCursor(cursor);
}

QString AccessibleTextField::text(int startOffset, int endOffset) const
{
    const int count = characterCount();
    startOffset = std::clamp(startOffset, 0, count);
    // The lower bound is the start already clamped, so a reversed range gives an empty string. In
    // a text of 10 characters, 8 to 20 gives the last two.
    endOffset = std::clamp(endOffset, startOffset, count);
    if (lineEdit()) return shownText().mid(startOffset, endOffset - startOffset);
    // A cursor of its own on the document reads the range without moving the one the user sees.
    QTextCursor cursor(textEdit()->document());
    cursor.setPosition(startOffset);
    cursor.setPosition(endOffset, QTextCursor::KeepAnchor);
    // QTextCursor marks breaks between paragraphs with U+2029, which is turned into the newline a
    // reader expects.
    return cursor.selectedText().replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\n'));
}

int AccessibleTextField::characterCount() const
{
    // Counts the shown text, so a field with NoEcho has 0 characters and gives away no length. For
    // a text view an empty document counts 1 and so yields 0.
    if (lineEdit()) return int(shownText().size());
    // The document's end is after its last character.
    return std::max(0, textEdit()->document()->characterCount() - 1);
}

QRect AccessibleTextField::characterRect(int offset) const
{
    // Also the range check: a negative offset, or one at or past the end, gives an empty text and
    // so an empty rectangle.
    const QString character = text(offset, offset + 1);
    if (character.isEmpty()) return {};
    const QFontMetrics metrics(widget()->font());
    if (QLineEdit* line = lineEdit()) {
        // Measured on the text drawn, from the cursor, where the field has scrolled its text to.
        const QString drawn = line->displayText();
        // The cursor's rectangle already includes the scrolling, so distances are taken from it.
        // With the cursor at x 40 after 5 characters of 8 pixels each, offset 2 lies at 40 + 16 -
        // 40 = 16.
        const QRect cursor = line->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int x = cursor.x() + metrics.horizontalAdvance(drawn.left(offset)) -
                      metrics.horizontalAdvance(drawn.left(line->cursorPosition()));
        return {line->mapToGlobal(QPoint(x, cursor.y())), QSize(metrics.horizontalAdvance(drawn.mid(offset, 1)), cursor.height())};
    }
    QTextCursor cursor(textEdit()->document());
    cursor.setPosition(offset);
    // cursorRect works in the viewport's coordinates, not the widget's, hence the mapping through
    // the viewport; offsetAtPoint does the same in reverse.
    const QRect at = textEdit()->cursorRect(cursor);
    return {textEdit()->viewport()->mapToGlobal(at.topLeft()), QSize(metrics.horizontalAdvance(character), at.height())};
}

int AccessibleTextField::offsetAtPoint(const QPoint& point) const
{
    if (QLineEdit* line = lineEdit()) return line->cursorPositionAt(line->mapFromGlobal(point));
    return textEdit()->cursorForPosition(textEdit()->viewport()->mapFromGlobal(point)).position();
}

// Setting the start last means it is the end left in view when the range is longer than the field.
// The cursor stays at startIndex, and a selection made before is dropped.
void AccessibleTextField::scrollToSubstring(int startIndex, int endIndex)
{
    // The field scrolls to its cursor: the end first, then the start, as Qt's own interface does.
    setCursorPosition(endIndex);
    if (QPlainTextEdit* edit = textEdit()) edit->ensureCursorVisible();
    setCursorPosition(startIndex);
    if (QPlainTextEdit* edit = textEdit()) edit->ensureCursorVisible();
}

QString AccessibleTextField::attributes(int offset, int* startOffset, int* endOffset) const
{
    // One style for the whole text.
    Q_UNUSED(offset)
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void AccessibleTextField::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, QString());
}

void AccessibleTextField::insertText(int offset, const QString& text)
{
    // An empty range replaces nothing, so the text goes in at the offset; an offset past the end
    // appends.
    replaceText(offset, offset, text);
}

void AccessibleTextField::replaceText(int startOffset, int endOffset, const QString& text)
{
    if (!takesEdits()) return;
    const int count = characterCount();
    startOffset = std::clamp(startOffset, 0, count);
    endOffset = std::clamp(endOffset, startOffset, count);
    if (QLineEdit* line = lineEdit()) {
        // Built from the real text, not shownText, so stars are never written back. Replacing 1 to
        // 3 of "hello" with "ipp" gives "hipplo".
        line->setText(line->text().replace(startOffset, endOffset - startOffset, text));
        // setText leaves the cursor at the end, so it is moved after it to just behind the new
        // text: 1 + 3 = 4 in that example.
        line->setCursorPosition(startOffset + int(text.size()));
        return;
    }
    QTextCursor cursor = textEdit()->textCursor();
    cursor.setPosition(startOffset);
    cursor.setPosition(endOffset, QTextCursor::KeepAnchor);
    // Inserting over a selection replaces it, and leaves the cursor behind the new text. The edit
    // goes through the document, so it can be undone.
    cursor.insertText(text);
    textEdit()->setTextCursor(cursor);
}

} // namespace ornivel

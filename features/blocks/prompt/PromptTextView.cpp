#include "features/blocks/prompt/PromptTextView.h"

#include "platform/kit/controllers/Window.h"
#include "platform/kit/focus/KeyboardFocus.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace ornivel {

PromptTextView::PromptTextView(QWidget* parent) : TextView(parent)
{
    setFrameShape(QFrame::NoFrame);
    setScrollEnabled(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A slim indicator, as a phone shows while a long prompt scrolls.
    verticalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical { width: 4px; background: transparent; margin: 0; }"
        "QScrollBar::handle:vertical { background: palette(mid); border-radius: 2px; min-height: 24px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }"));
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        if (!m_settingText) emit selectionDidChange();
    });
}

void PromptTextView::becomeFirstResponder()
{
    if (m_firstResponder) return;
    m_firstResponder = true;
    if (QWidget* focused = QApplication::focusWidget(); focused != this) {
        m_focusBefore = focused;
        m_heldNowhereBefore = KeyboardFocus::heldNowhere(window());
    }
    // Asked to edit (a picker closed over it), the box goes on from the end of its text; that is
    // no caret move of the user's.
    m_settingText = true;
    moveCursor(QTextCursor::End);
    m_settingText = false;
    setFocus(Qt::OtherFocusReason);
    emit editingDidBegin();
}

void PromptTextView::resignFirstResponder()
{
    if (!m_firstResponder) return;
    m_firstResponder = false;
    if (hasFocus()) {
        clearFocus();
        // Filled in by a control (Random, a picked prompt): the keys go back to that control. Held
        // nowhere between controls (one that went away, its successor yet to come), they stay
        // nowhere, and the window hands them on.
        auto* window = qobject_cast<Window*>(this->window());
        if (window && !m_heldNowhereBefore) window->returnFocus(m_focusBefore);
    }
    m_focusBefore = nullptr;
    m_heldNowhereBefore = false;
    emit editingDidEnd();
}

void PromptTextView::setText(const QString& text)
{
    m_settingText = true;
    TextView::setText(text);
    m_settingText = false;
}

void PromptTextView::setTextContainerInset(const QMargins& inset)
{
    m_inset = inset;
    setViewportMargins(inset);
    updateGeometry();
}

double PromptTextView::lineHeight() const
{
    return fontMetrics().lineSpacing();
}

double PromptTextView::heightForLines(int lines) const
{
    return lines * lineHeight() + 2 * document()->documentMargin() + m_inset.top() + m_inset.bottom() + 2 * frameWidth();
}

double PromptTextView::contentHeight() const
{
    // Laid out here rather than read from the document, which lays out lazily.
    const double width = std::max(1.0, viewport()->width() - 2 * document()->documentMargin());
    QTextOption option = document()->defaultTextOption();
    option.setWrapMode(wordWrapMode());
    int lines = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        QTextLayout layout(block.text(), font());
        layout.setTextOption(option);
        layout.beginLayout();
        int count = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            ++count;
        }
        layout.endLayout();
        lines += std::max(1, count);
    }
    return heightForLines(std::max(1, lines));
}

bool PromptTextView::accepts(const QString& replacement)
{
    return !shouldChangeText || shouldChangeText(replacement);
}

void PromptTextView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // With or without modifiers: a line feed, which the owner may refuse.
        if (!accepts(QStringLiteral("\n"))) {
            event->accept();
            return;
        }
        insertPlainText(QStringLiteral("\n"));
        event->accept();
        return;
    }
    if (!event->text().isEmpty() && event->text().at(0).isPrint() && !accepts(event->text())) {
        event->accept();
        return;
    }
    TextView::keyPressEvent(event);
}

void PromptTextView::insertFromMimeData(const QMimeData* source)
{
    if (source && source->hasText() && !accepts(source->text())) return;
    TextView::insertFromMimeData(source);
}

void PromptTextView::focusInEvent(QFocusEvent* event)
{
    // Qt hands the focus on by itself (a window coming to the front, a closed overlay); editing
    // starts only when the user clicks or tabs in, or the screen asks for it.
    const Qt::FocusReason reason = event->reason();
    const bool byUser = reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
                        || reason == Qt::ShortcutFocusReason;
    if (!m_firstResponder && !byUser) {
        clearFocus();
        return;
    }
    QPlainTextEdit::focusInEvent(event);
    placeCaretForFocus(reason);
    if (m_firstResponder) return;
    m_firstResponder = true;
    emit editingDidBegin();
}

void PromptTextView::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
    resignFirstResponder();
}

} // namespace ornivel

/*
 * A plain-text edit box that either scrolls or takes the height of its text. With scrolling off, a
 * text change asks the layout to read sizeHint() anew, and the wheel passes to whatever encloses
 * the view. Colours are kept unresolved and written into the palette again when the view is shown,
 * gets another parent or is told of a trait change.
 */
#include "platform/kit/TextView.h"

#include "platform/kit/Appearance.h"

#include <QEvent>
#include <QScrollBar>
#include <QTextDocument>

namespace ornivel {

TextView::TextView(QWidget* parent) : QPlainTextEdit(parent)
{
    // Tab walks on to the next control, as in every form of the system.
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // setPlainText() emits textChanged before it returns, so the flag raised in setText()
        // keeps that change from being reported as an edit; the height is still measured again.
        if (!m_settingText) emit textDidChange();
        if (!m_scrollEnabled) updateGeometry();
    });
}

void TextView::setText(const QString& text)
{
    m_settingText = true;
    setPlainText(text);
    m_settingText = false;
}

void TextView::setScrollEnabled(bool enabled)
{
    m_scrollEnabled = enabled;
    const auto policy = enabled ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    setVerticalScrollBarPolicy(policy);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    updateGeometry();
}

QSize TextView::sizeHint() const
{
    QSize hint = QPlainTextEdit::sizeHint();
    if (!m_scrollEnabled) {
        const QMargins m = contentsMargins();
        const int lineHeight = fontMetrics().lineSpacing();
        const int lines = std::max(1, document()->lineCount());
        // Three lines at a spacing of 16, a document margin of 4 and no contents margins give 48 +
        // 8 = 56. An empty text still counts as one line.
        hint.setHeight(lines * lineHeight + int(document()->documentMargin() * 2) + m.top() + m.bottom());
    }
    return hint;
}

void TextView::setTextColor(const Color& color)
{
    m_textColor = color;
    applyColors();
}

void TextView::setPlaceholderColor(const Color& color)
{
    m_placeholderColor = color;
    applyColors();
}

void TextView::applyColors()
{
    QPalette p = palette();
    // An invalid colour leaves the palette's entry as it is.
    if (m_textColor.isValid()) p.setColor(QPalette::Text, m_textColor.resolved(this));
    if (m_placeholderColor.isValid()) p.setColor(QPalette::PlaceholderText, m_placeholderColor.resolved(this));
    setPalette(p);
}

bool TextView::event(QEvent* event)
{
    if (event->type() == Appearance::traitChangeEventType() || event->type() == QEvent::ParentChange
        || event->type() == QEvent::Show) applyColors();
    return QPlainTextEdit::event(event);
}

void TextView::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    emit editingDidBegin();
}

void TextView::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    emit editingDidEnd();
}

void TextView::wheelEvent(QWheelEvent* event)
{
    if (!m_scrollEnabled) {
        event->ignore(); // let an enclosing scroll view take it
        return;
    }
    QPlainTextEdit::wheelEvent(event);
}

} // namespace ornivel

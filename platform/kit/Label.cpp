/*
 * A plain-text label that can shorten a single line with an ellipsis and keeps its text colour in
 * step with the appearance. visibleText() decides what fits, and paintEvent() draws the text
 * itself only when that differs from the full text, leaving the rest to QLabel. The colour is
 * stored unresolved and written to the palette again when the appearance, the parent or the
 * visibility changes.
 */
#include "platform/kit/Label.h"

#include "platform/kit/Appearance.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

namespace ornivel {

Label::Label(QWidget* parent) : Label(QString(), parent) {}

Label::Label(const QString& text, QWidget* parent) : QLabel(parent)
{
    // Set before the text, so that markup in it is shown as typed and not detected as rich text.
    setTextFormat(Qt::PlainText);
    setText(text);
}

void Label::setTextColor(const Color& color)
{
    m_textColor = color;
    applyColors();
}

void Label::setNumberOfLines(int lines)
{
    // Only the value 1 turns wrapping off; 0 and 2 or more wrap alike, and negative values become
    // 0.
    m_lines = std::max(0, lines);
    setWordWrap(m_lines != 1);
}

void Label::setTruncatesTail(bool truncates)
{
    if (truncates == m_truncatesTail) return;
    m_truncatesTail = truncates;
    updateGeometry();
    update();
}

bool Label::truncates() const
{
    // Word wrap is checked beside the line count because setWordWrap() can also be called
    // directly.
    return m_truncatesTail && m_lines == 1 && !wordWrap() && textFormat() != Qt::RichText && pixmap().isNull();
}

QString Label::visibleText() const
{
    if (!truncates()) return text();
    const int room = contentsRect().width() - 2 * margin();
    if (fontMetrics().horizontalAdvance(text()) <= room) return text();
    return fontMetrics().elidedText(text(), Qt::ElideRight, room);
}

QSize Label::minimumSizeHint() const
{
    QSize hint = QLabel::minimumSizeHint();
    if (!truncates() || text().isEmpty()) return hint;
    const QMargins m = contentsMargins();
    // Lets a layout squeeze the label down to the ellipsis plus its margins. The minimum keeps a
    // text narrower than that from asking for more room than it needs.
    hint.setWidth(std::min(hint.width(), fontMetrics().horizontalAdvance(QStringLiteral("\u2026")) + m.left() + m.right() + 2 * margin()));
    return hint;
}

void Label::paintEvent(QPaintEvent* event)
{
    const QString shown = visibleText();
    if (shown == text()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    const QRect room = contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin()));
    painter.drawText(room, int(alignment()) | Qt::TextSingleLine, shown);
}

void Label::applyColors()
{
    // Without a colour of its own the label keeps the palette it inherits.
    if (!m_textColor.isValid()) return;
    // Inside a scroll area's viewport a label draws with the Text role, elsewhere WindowText.
    const QColor colour = m_textColor.resolved(this);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::Text, colour);
    setPalette(p);
}

bool Label::event(QEvent* event)
{
    // setPalette() raises a palette change, which is not among these types, so applying the
    // colours here does not call itself again.
    if (event->type() == Appearance::traitChangeEventType() || event->type() == QEvent::ParentChange
        || event->type() == QEvent::Show)
        applyColors();
    return QLabel::event(event);
}

} // namespace ornivel

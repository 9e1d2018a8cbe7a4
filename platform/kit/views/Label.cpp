/*
 * Fits a label's text to its frame and ends it with an ellipsis where it does not fit.
 * visibleText() picks the case: one line is elided by width, wrapped text is laid out again and
 * cut after the last line the frame holds. paintEvent() draws that string itself when it differs
 * from text() and otherwise leaves the work to QLabel. The size hints use the same conditions and
 * line pitch as the drawing, so a change to one must be matched in the other.
 */
#include "platform/kit/views/Label.h"

#include "platform/kit/base/Appearance.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace ornivel {

Label::Label(QWidget* parent) : Label(QString(), parent) {}

Label::Label(const QString& text, QWidget* parent) : QLabel(parent)
{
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
    // Negative counts become 0, which sets no limit of its own.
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
    // Requires word wrap off, while truncatesLines() requires it on, so the two never hold
    // together.
    return m_truncatesTail && m_lines == 1 && !wordWrap() && textFormat() != Qt::RichText && pixmap().isNull();
}

bool Label::truncatesLines() const
{
    return m_truncatesTail && wordWrap() && textFormat() != Qt::RichText && pixmap().isNull() && !text().isEmpty();
}

QRect Label::textRoom() const
{
    return contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin()));
}

double Label::linePitch() const
{
    const QFontMetricsF metrics(font());
    return std::max(1.0, metrics.height() + std::max(0.0, metrics.leading()));
}

QString Label::wrappedVisibleText() const
{
    const QRect room = textRoom();
    if (room.width() <= 0) return text();
    const QFontMetrics metrics = fontMetrics();
    // Lines are drawn one line height apart in fractions of a pixel, as the label paints them.
    int held = std::max(1, int((room.height() + 0.5) / linePitch()));
    // A frame 50 high with a pitch of 16 holds int(50.5 / 16) = 3 lines; a limit of 2 lowers that
    // to 2.
    if (m_lines > 1) held = std::min(held, m_lines);

    QString flowing = text();
    // QTextLayout breaks at a line separator, and swapping one character for another keeps the
    // positions used to cut the text below.
    flowing.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(flowing, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QList<QTextLine> lines;
    layout.beginLayout();
    // Stops at one line more than fits, which is enough to know that the text overflows.
    for (QTextLine line = layout.createLine(); line.isValid() && lines.size() <= held; line = layout.createLine()) {
        line.setLineWidth(room.width());
        lines << line;
    }
    layout.endLayout();
    if (lines.size() <= held) return text();

    QStringList shown;
    for (int i = 0; i < held - 1; ++i)
        shown << flowing.mid(lines[i].textStart(), lines[i].textLength()).remove(QChar::LineSeparator).trimmed();
    // What is left runs on in the last line, ended with the ellipsis even when its first words fit.
    QString rest = flowing.mid(lines[held - 1].textStart()).replace(QChar::LineSeparator, u' ').simplified();
    // The added ellipsis makes text that fits end with one too; longer text is elided and gets its
    // own.
    QString last = metrics.elidedText(rest + QStringLiteral("\u2026"), Qt::ElideRight, room.width());
    if (!last.endsWith(QStringLiteral("\u2026"))) last += QStringLiteral("\u2026");
    shown << last;
    return shown.join(u'\n');
}

QString Label::visibleText() const
{
    if (truncatesLines()) return wrappedVisibleText();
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
    // Lets a layout shrink the label to the width of the ellipsis plus margins, never above
    // QLabel's own minimum.
    hint.setWidth(std::min(hint.width(), fontMetrics().horizontalAdvance(QStringLiteral("\u2026")) + m.left() + m.right() + 2 * margin()));
    return hint;
}

int Label::heightForWidth(int width) const
{
    const int whole = QLabel::heightForWidth(width);
    if (m_lines <= 1 || !wordWrap() || whole < 0) return whole;
    const QMargins m = contentsMargins();
    // Rounded up so that the frame still holds every line: 3 lines at 15.8 make 47.4, so 48, and
    // int(48.5 / 15.8) gives 3 again.
    const int most = int(std::ceil(m_lines * linePitch())) + m.top() + m.bottom() + 2 * margin();
    return std::min(whole, most);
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
    // Wrapped text already carries its line breaks, which the single-line flag would ignore.
    const int lineFlag = truncatesLines() ? 0 : int(Qt::TextSingleLine);
    painter.drawText(textRoom(), int(alignment()) | lineFlag, shown);
}

void Label::applyColors()
{
    // Without a colour set, the palette stays as inherited.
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
    // A named colour may resolve differently under a new parent or appearance, so it is resolved
    // again here.
    if (event->type() == Appearance::traitChangeEventType() || event->type() == QEvent::ParentChange
        || event->type() == QEvent::Show)
        applyColors();
    return QLabel::event(event);
}

} // namespace ornivel

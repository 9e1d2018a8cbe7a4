#include "platform/kit/Label.h"

#include "platform/kit/Appearance.h"

#include <QEvent>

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
    m_lines = std::max(0, lines);
    setWordWrap(m_lines != 1);
}

void Label::applyColors()
{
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
    if (event->type() == Appearance::traitChangeEventType() || event->type() == QEvent::ParentChange
        || event->type() == QEvent::Show)
        applyColors();
    return QLabel::event(event);
}

} // namespace ornivel

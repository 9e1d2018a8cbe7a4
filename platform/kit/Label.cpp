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
    QPalette p = palette();
    p.setColor(QPalette::WindowText, m_textColor.resolved(this));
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

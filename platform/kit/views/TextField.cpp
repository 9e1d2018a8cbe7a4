#include "platform/kit/views/TextField.h"

#include "platform/kit/base/Accessibility.h"
#include "platform/kit/base/Appearance.h"

#include <QEvent>
#include <QValidator>

namespace ornivel {

namespace {
// Asks the field's hook about each edit; the line edit rejects what the hook refuses.
class HookValidator : public QValidator {
public:
    HookValidator(TextField::ShouldChange hook, QObject* parent) : QValidator(parent), m_hook(std::move(hook)) {}
    State validate(QString& input, int&) const override { return !m_hook || m_hook(input) ? Acceptable : Invalid; }

private:
    TextField::ShouldChange m_hook;
};
} // namespace

TextField::TextField(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, &TextField::editingChanged);
}

void TextField::setShouldChangeText(ShouldChange shouldChange)
{
    m_shouldChange = std::move(shouldChange);
    delete validator();
    setValidator(m_shouldChange ? new HookValidator(m_shouldChange, this) : nullptr);
}

void TextField::setTextColor(const Color& color)
{
    m_textColor = color;
    applyColors();
}

void TextField::setPlaceholderColor(const Color& color)
{
    m_placeholderColor = color;
    applyColors();
}

void TextField::applyColors()
{
    QPalette p = palette();
    if (m_textColor.isValid()) p.setColor(QPalette::Text, m_textColor.resolved(this));
    if (m_placeholderColor.isValid()) p.setColor(QPalette::PlaceholderText, m_placeholderColor.resolved(this));
    // A field without a frame lies on a box its screen draws: it paints no ground of its own,
    // which would show as a box of the window's colour inside that one.
    if (!hasFrame()) p.setColor(QPalette::Base, Qt::transparent);
    setPalette(p);
}

bool TextField::event(QEvent* event)
{
    if (event->type() == Appearance::traitChangeEventType() || event->type() == QEvent::ParentChange
        || event->type() == QEvent::Show) applyColors();
    if (event->type() == QEvent::Show) Accessibility::nameByPlaceholder(this, placeholderText());
    return QLineEdit::event(event);
}

void TextField::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    emit editingDidBegin();
}

void TextField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    emit editingDidEnd();
}

} // namespace ornivel

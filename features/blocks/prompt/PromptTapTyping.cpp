/*
 * Sits as an event filter on the tap target and diverts printable key presses to the callback,
 * letting other events through to the widget.
 */
#include "features/blocks/prompt/PromptTapTyping.h"

#include <QKeyEvent>
#include <QWidget>

namespace ornivel {

PromptTapTyping::PromptTapTyping(QWidget* tapTarget, Typed typed) : QObject(tapTarget), m_typed(std::move(typed))
{
    tapTarget->installEventFilter(this);
}

void PromptTapTyping::install(QWidget* tapTarget, Typed typed)
{
    if (!tapTarget || !typed) return;
    // The tap target is the QObject parent, so it deletes this filter along with itself.
    new PromptTapTyping(tapTarget, std::move(typed));
}

bool PromptTapTyping::typesText(const QString& text, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    // A space is printable, so it needs its own test; Return's text is a control character and
    // fails the loop below.
    if (text.isEmpty() || text == QStringLiteral(" ")) return false;
    for (const QChar c : text)
        if (!c.isPrint()) return false;
    return true;
}

bool PromptTapTyping::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (typesText(key->text(), key->modifiers())) {
            key->accept();
            m_typed(key->text());
            // Returning true ends delivery, so the widget does not handle the same key as well.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ornivel

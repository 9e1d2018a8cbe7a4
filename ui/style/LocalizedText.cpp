/*
 * Fills labels, buttons, text views and fields with translated strings: each setter resolves its
 * optional key through textFor and passes the result to the widget as its text or placeholder.
 */
#include "ui/style/LocalizedText.h"

#include "platform/kit/views/Button.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/views/TextView.h"

#include <QLabel>
#include <QLineEdit>

namespace ornivel {

namespace {
QString textFor(const std::optional<QString>& key)
{
    // Only an absent key skips the lookup; a key that is present goes through localized, whatever
    // it holds.
    return key ? localized(*key) : QString();
}
} // namespace

void setLocalizedTextKey(QLabel* label, const std::optional<QString>& key)
{
    label->setText(textFor(key));
}

void setLocalizedTextKey(QAbstractButton* button, const std::optional<QString>& key)
{
    // The cast gives null for a plain Qt button, which then takes its text through setText.
    if (auto* kitButton = qobject_cast<Button*>(button)) kitButton->setTitle(textFor(key), ControlState::Normal);
    else button->setText(textFor(key));
}

void setLocalizedTextKey(QPlainTextEdit* textView, const std::optional<QString>& key)
{
    if (auto* kitView = qobject_cast<TextView*>(textView)) kitView->setText(textFor(key));
    else textView->setPlainText(textFor(key));
}

void setLocalizedPlaceholderKey(QLineEdit* textField, const std::optional<QString>& key)
{
    textField->setPlaceholderText(textFor(key));
}

void setLocalizedPlaceholderKey(QPlainTextEdit* textView, const std::optional<QString>& key)
{
    textView->setPlaceholderText(textFor(key));
}

} // namespace ornivel

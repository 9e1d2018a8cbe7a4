#pragma once

#include <QString>

#include <optional>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace ornivel {

// Texts given by a "Localizable" key, as interface files give them: the key's translation (the
// key itself when the table has none) becomes the text; no key clears it. The key is not kept.
void setLocalizedTextKey(QLabel* label, const std::optional<QString>& key);
// A kit Button gets its title for the normal state.
void setLocalizedTextKey(QAbstractButton* button, const std::optional<QString>& key);
void setLocalizedTextKey(QPlainTextEdit* textView, const std::optional<QString>& key);
void setLocalizedPlaceholderKey(QLineEdit* textField, const std::optional<QString>& key);
void setLocalizedPlaceholderKey(QPlainTextEdit* textView, const std::optional<QString>& key);

} // namespace ornivel

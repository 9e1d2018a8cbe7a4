#pragma once

#include "platform/kit/views/TextView.h"

#include <QMargins>
#include <QPointer>

#include <functional>

namespace ornivel {

// The text view of the prompt boxes. Editing is a state of its own, as on a phone: it begins
// when the view takes the focus or is asked to, and ends when it gives the focus to another
// control or is asked to; a window losing the focus does not end it. Every replacement (a key,
// Return, a paste) passes shouldChangeText first.
class PromptTextView : public TextView {
    Q_OBJECT
public:
    explicit PromptTextView(QWidget* parent = nullptr);

    bool isFirstResponder() const { return m_firstResponder; }
    void becomeFirstResponder();
    void resignFirstResponder();

    // Replaces the text without reporting an edit or a selection change.
    void setText(const QString& text);

    QMargins textContainerInset() const { return m_inset; }
    void setTextContainerInset(const QMargins& inset);
    double lineHeight() const;
    // The height that shows the whole text at the current width, insets included.
    double contentHeight() const;
    // The same for a given number of lines.
    double heightForLines(int lines) const;

    std::function<bool(const QString& replacement)> shouldChangeText;

signals:
    // A caret move or a new selection made by the user.
    void selectionDidChange();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool accepts(const QString& replacement);

    bool m_firstResponder = false;
    QPointer<QWidget> m_focusBefore;
    bool m_heldNowhereBefore = false;
    bool m_settingText = false;
    QMargins m_inset;
};

} // namespace ornivel

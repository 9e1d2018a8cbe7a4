/*
 * Declares a prompt box that reports to a delegate and is itself the delegate of the history it
 * opens, taking the picked prompt through didSelectPrompt(). The delegate and isNsfw are plain
 * fields set from outside, and a subclass can replace the steps that set, clear and redraw the
 * prompt.
 */
#pragma once

#include "features/blocks/prompt/PromptHistoryViewControllerDelegate.h"

#include <QWidget>

namespace ornivel {

class Button;
class PromptTextView;
class ResultPromptTextDelegate;
class StackView;

// A lighter prompt view: the text, a clear button and a prompt-history button, in a border that
// turns to the explicit-content colour.
class ResultPromptTextView : public QWidget, public PromptHistoryViewControllerDelegate {
    Q_OBJECT
public:
    // Shown in the empty box and also compared with its text: a text equal to it counts as no
    // prompt.
    static inline const QString kPlaceholderText = QStringLiteral("What do you want to create ?");

    explicit ResultPromptTextView(QWidget* parent = nullptr);

    ResultPromptTextDelegate* delegate = nullptr; // not owned
    // Setting it draws nothing until updateBorderColor() is called; clearing the prompt resets it.
    bool isNsfw = false;

    QWidget* borderView() const { return m_borderView; }
    StackView* promptActionStack() const { return m_promptActionStack; }
    Button* cleaBtn() const { return m_cleaBtn; }
    PromptTextView* promptTextView() const { return m_promptTextView; }
    QWidget* containerView() const { return m_containerView; }
    Button* historyButton() const { return m_historyButton; }

    virtual void setPrompt(const QString& text);
    virtual void updateBorderColor();
    virtual void updateHistoryButton();
    virtual void onPromptClearTapped();
    void updateCharacterCount();
    void didTapHistoryButton();

    void didSelectPrompt(const PromptData& prompt, ViewController* from) override;

private:
    QWidget* m_containerView = nullptr;
    QWidget* m_borderView = nullptr;
    StackView* m_promptActionStack = nullptr;
    Button* m_cleaBtn = nullptr;
    PromptTextView* m_promptTextView = nullptr;
    Button* m_historyButton = nullptr;
};

} // namespace ornivel

#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace ornivel {

class Button;
class Label;
class PromptTextView;
class StackView;

// The views of the prompt box, laid out inside their owner: the bordered frame with the text and
// its clear row, the idle and active controls below it, and the explicit-content badge.
struct PromptBoxViews {
    QWidget* containerView = nullptr;
    PromptTextView* promptTextView = nullptr;
    QWidget* actionContainerView = nullptr;
    QWidget* actionContentView = nullptr;
    Label* titleLabel = nullptr;
    Label* enterPromptLabel = nullptr;
    StackView* promptActionStack = nullptr;
    Button* cleaBtn = nullptr;
    Button* clearTagBtn = nullptr;
    StackView* idleStack = nullptr;
    StackView* activeStack = nullptr;
    QWidget* tagView = nullptr;
    Button* tagButton = nullptr;
    Label* tagCountLabel = nullptr;
    Button* randomBtn = nullptr;
    Button* generatePromptBtn = nullptr;
    Button* moreOptionBtn = nullptr;
    Button* historyIcon = nullptr;
    QWidget* nsfwView = nullptr;
    QWidget* stackContainerView = nullptr;

    static PromptBoxViews build(QWidget* owner);

    // The rounded, bordered frame that holds a prompt text (its layout has a one-point margin for
    // the border), and the text view as the prompt boxes show it.
    static QWidget* textFrame(const QString& name, QWidget* parent);
    static PromptTextView* textView(const QString& name, QWidget* parent);
    // A tinted icon button of the prompt views; with a title, a rounded chip.
    static Button* iconButton(const QString& name, const QString& image, QWidget* parent, const QString& title = {});
    // Titled chips of a row that show their icons alone (the title kept as accessible name and
    // tooltip) while the row cannot show every title whole.
    static void foldChips(QWidget* row, const QList<Button*>& chips);
};

} // namespace ornivel

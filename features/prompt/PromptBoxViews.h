#pragma once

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
    // A tinted icon button of the prompt views; with a title, a rounded chip.
    static Button* iconButton(const QString& name, const QString& image, QWidget* parent, const QString& title = {});
};

} // namespace ornivel

#pragma once

class QWidget;

namespace ornivel {

class Button;
class Label;
class PromptTextView;
class StackView;

// The controls of the negative-prompt field, laid out: the title row with the tip and the pin,
// then the framed text with the list button, the tag badge and the actions.
struct NegativePromptViews {
    QWidget* containerView = nullptr;
    Label* titleText = nullptr;
    Button* infoButton = nullptr;
    Button* pinBtn = nullptr;
    QWidget* containerStackView = nullptr;
    PromptTextView* textView = nullptr;
    Button* myListBtn = nullptr;
    StackView* actionStack = nullptr;
    Button* bookmarkBtn = nullptr;
    Button* clearBtn = nullptr;
    QWidget* tagView = nullptr;
    Button* tagButton = nullptr;
    Label* tagCountLabel = nullptr;
    Button* clearTagBtn = nullptr;

    // Builds them in the owner, which they fill.
    static NegativePromptViews build(QWidget* owner);
};

} // namespace ornivel

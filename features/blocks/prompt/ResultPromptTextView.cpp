/*
 * Builds the prompt box and keeps its buttons and border in step with its text. Typing, a prompt
 * picked from the history and the clear button each change the text view; the buttons are then
 * worked out again from what it holds, and the delegate is told. The text view is the one holder
 * of the text, with no copy kept here. The isNsfw flag decides the border and shows after
 * updateBorderColor().
 */
#include "features/blocks/prompt/ResultPromptTextView.h"

#include "features/blocks/prompt/PromptBoxViews.h"
#include "features/blocks/prompt/PromptHistoryPresenter.h"
#include "features/blocks/prompt/PromptTextView.h"
#include "features/blocks/prompt/ResultPromptTextDelegate.h"
#include "platform/core/Diagnostics.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/layers/LayerHost.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/views/StackView.h"
#include "platform/kit/controllers/ViewController.h"
#include "ui/style/LocalizedText.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"
#include "ui/style/ViewStyling.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ornivel {

ResultPromptTextView::ResultPromptTextView(QWidget* parent) : QWidget(parent)
{
    auto* pin = new QVBoxLayout(this);
    pin->setContentsMargins(0, 0, 0, 0);
    m_containerView = new QWidget(this);
    m_containerView->setObjectName(QStringLiteral("containerView"));
    pin->addWidget(m_containerView);
    auto* inside = new QVBoxLayout(m_containerView);
    inside->setContentsMargins(0, 0, 0, 0);

    m_borderView = new QWidget(m_containerView);
    m_borderView->setObjectName(QStringLiteral("borderView"));
    ViewStyling::setRoundRadius(m_borderView, 16);
    ViewStyling::setBorderWidth(m_borderView, 1);
    LayerHost::of(m_borderView).backLayer().setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerLow()));
    inside->addWidget(m_borderView);
    auto* row = new QHBoxLayout(m_borderView);
    // One pixel on each side keeps the row off the border, which is one wide.
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(0);

    m_promptTextView = new PromptTextView(m_borderView);
    m_promptTextView->setObjectName(QStringLiteral("promptTextView"));
    m_promptTextView->setFont(Typography::font(FontFace::Regular, 15));
    m_promptTextView->setStyleSheet(QStringLiteral("background: transparent;"));
    m_promptTextView->setPlaceholderColor(UIColor::orNeutral(UIColor::onSurfaceVariant2()));
    m_promptTextView->setTextContainerInset({18, 20, 18, 20});
    m_promptTextView->setPlaceholderText(kPlaceholderText);
    // The box is three lines high and does not grow with the text.
    m_promptTextView->setFixedHeight(qRound(m_promptTextView->heightForLines(3)));
    row->addWidget(m_promptTextView, 1);

    m_promptActionStack = new StackView(StackView::Axis::Vertical, m_borderView);
    m_promptActionStack->setObjectName(QStringLiteral("promptActionStack"));
    m_promptActionStack->setLayoutMargins({0, 10, 8, 0});
    m_cleaBtn = PromptBoxViews::iconButton(QStringLiteral("cleaBtn"), QStringLiteral("cross"), m_promptActionStack);
    m_cleaBtn->setAccessibleName(localized(QStringLiteral("Clear")));
    m_cleaBtn->setTintColor(UIColor::aspectDark());
    m_promptActionStack->addArrangedSubview(m_cleaBtn);
    auto* side = new QVBoxLayout;
    side->setContentsMargins(0, 0, 0, 0);
    side->addWidget(m_promptActionStack);
    side->addStretch(1);
    m_historyButton = PromptBoxViews::iconButton(QStringLiteral("historyButton"), QStringLiteral("historyPlain"), m_borderView);
    m_historyButton->setToolTip(localized(QStringLiteral("Prompt History")));
    side->addWidget(m_historyButton, 0, Qt::AlignRight | Qt::AlignBottom);
    side->addSpacing(8);
    row->addLayout(side);

    // Both start hidden: the stack appears when editing begins, the cross inside it when there is
    // text.
    m_promptActionStack->hide();
    m_cleaBtn->hide();

    connect(m_cleaBtn, &Button::clicked, this, [this] { onPromptClearTapped(); });
    connect(m_historyButton, &Button::clicked, this, [this] { didTapHistoryButton(); });
    connect(m_promptTextView, &TextView::editingDidBegin, this, [this] {
        m_promptActionStack->show();
        updateCharacterCount();
    });
    connect(m_promptTextView, &TextView::editingDidEnd, this, [this] {
        // With text left in the box the stack stays, so the prompt can be cleared without editing
        // it first.
        if (m_promptTextView->text().isEmpty()) m_promptActionStack->hide();
    });
    connect(m_promptTextView, &TextView::textDidChange, this, [this] {
        const QString text = m_promptTextView->text();
        // The placeholder wording counts as no prompt, so it is not reported as a change.
        if (text != kPlaceholderText && delegate) delegate->promptTextDidChange(text);
        updateCharacterCount();
    });
    // The history button is refreshed from here and not from textDidChange, so methods that set
    // the text call updateHistoryButton() themselves.
    connect(m_promptTextView, &PromptTextView::selectionDidChange, this, [this] { updateHistoryButton(); });
    // Return ends editing and is refused as text. The replacement must be exactly one line break
    // to be caught; a longer one with breaks among its words is let through.
    m_promptTextView->shouldChangeText = [this](const QString& replacement) {
        if (replacement != QStringLiteral("\n")) return true;
        m_promptTextView->resignFirstResponder();
        return false;
    };
    updateBorderColor();
}

// No length is counted: the flag sent to promptTextInLimit() is whether the box holds text, so an
// empty box sends false and a single letter sends true.
void ResultPromptTextView::updateCharacterCount()
{
    const bool hasText = !m_promptTextView->text().isEmpty();
    m_cleaBtn->setVisible(hasText);
    if (delegate) delegate->promptTextInLimit(hasText);
}

// Focus is taken before the text is set and given up after the stack is shown. When editing ends,
// the handler from the constructor keeps the stack for a prompt with text and hides it for an
// empty one.
void ResultPromptTextView::setPrompt(const QString& text)
{
    m_promptTextView->becomeFirstResponder();
    m_promptTextView->setText(text);
    m_promptActionStack->show();
    updateCharacterCount();
    m_promptTextView->resignFirstResponder();
    updateHistoryButton();
}

void ResultPromptTextView::updateBorderColor()
{
    // While flagged, just the border changes; the text keeps the colour it has.
    if (isNsfw) {
        // The catalogue has no "limitRed"; the palette's error colour stands in for it.
        const auto color = UIColor::namedColor(QStringLiteral("limitRed"));
        ViewStyling::setBorderColor(m_borderView, color ? color : UIColor::error());
        return;
    }
    m_promptTextView->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    ViewStyling::setBorderColor(m_borderView, UIColor::promptBorder());
}

void ResultPromptTextView::updateHistoryButton()
{
    const QString text = m_promptTextView->text();
    m_historyButton->setVisible(text.isEmpty() || text == kPlaceholderText);
}

void ResultPromptTextView::onPromptClearTapped()
{
    m_promptTextView->setText(QString());
    // The flag is dropped before the border is drawn, because updateBorderColor() reads it.
    isNsfw = false;
    updateBorderColor();
    updateCharacterCount();
    m_cleaBtn->hide();
    // While the box is still being edited the stack stays open for the next text.
    if (!m_promptTextView->isFirstResponder()) m_promptActionStack->hide();
    updateHistoryButton();
    // Sent last, when the view is back in its empty state; promptTextInLimit(false) has gone out
    // before it.
    if (delegate) delegate->promptTextCleared();
}

void ResultPromptTextView::didTapHistoryButton()
{
    const QString text = m_promptTextView->text();
    // The same test that hides the button, so a tap with a prompt in the box does nothing.
    if (!text.isEmpty() && text != kPlaceholderText) return;
    m_promptTextView->resignFirstResponder();
    // The history is presented from a controller, so a view that belongs to none logs this and
    // opens nothing; editing has already ended by then.
    ViewController* from = ViewController::owning(this);
    if (!from) {
        Diagnostics::log(QStringLiteral("didTapHistoryButton(_:)"), QStringLiteral("parent not found"));
        return;
    }
    presentPromptHistory(from, this);
}

void ResultPromptTextView::didSelectPrompt(const PromptData& prompt, ViewController*)
{
    setPrompt(prompt.promptText);
    // setPrompt() has no call of its own to promptTextDidChange(), so the picked text is reported
    // here.
    if (delegate) delegate->promptTextDidChange(prompt.promptText);
}

} // namespace ornivel

/*
 * Gives dialogs a common look by building their card, labels and buttons with shared fonts,
 * colours and sizes. The make functions return widgets that have a name and a style but no text
 * and no place in a layout; the caller adds those. A wide button comes without colours and gets
 * them from one of the two apply functions.
 */
#include "ui/dialogs/DialogCardStyle.h"

#include "platform/kit/base/Accessibility.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerView.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

namespace ornivel {

int DialogCardStyle::margin(int extent)
{
    // The wide margin needs room for a card of full width with that margin on both sides. An
    // extent of exactly that sum still gets it; one less takes the small margin.
    return extent < kCardMaxWidth + 2 * kCardMargin ? kCardMinMargin : kCardMargin;
}

LayerView* DialogCardStyle::makeCard(const QString& name, QWidget* parent)
{
    // The parent owns the card, as it does the labels and buttons made below; with a null parent
    // the caller has to see to its deletion.
    auto* card = new LayerView(parent);
    card->setObjectName(name);
    card->layer().setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerHigh()));
    card->layer().setCornerRadius(24);
    return card;
}

Label* DialogCardStyle::makeTitleLabel(const QString& name, QWidget* parent)
{
    auto* label = new Label(parent);
    label->setObjectName(name);
    label->setFont(Typography::font(FontFace::SemiBold, 20));
    label->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    label->setAlignment(Qt::AlignCenter);
    label->setNumberOfLines(0);
    return label;
}

Label* DialogCardStyle::makeBodyLabel(const QString& name, QWidget* parent)
{
    auto* label = new Label(parent);
    label->setObjectName(name);
    label->setFont(Typography::font(FontFace::Regular, 15));
    label->setTextColor(UIColor::orNeutral(UIColor::onSurfaceVariant1()));
    label->setAlignment(Qt::AlignCenter);
    label->setNumberOfLines(0);
    // The dialog's message: read once, as the dialog's description.
    Accessibility::setRole(label, Accessibility::Role::Message);
    return label;
}

Button* DialogCardStyle::makeWideButton(const QString& name, QWidget* parent)
{
    auto* button = new Button(parent);
    button->setObjectName(name);
    button->setFixedHeight(kButtonHeight);
    // Half the fixed height makes the ends full semicircles; taking it from the constant keeps
    // that true if the height changes.
    button->setCornerRadius(kButtonHeight / 2.0);
    button->setFont(Typography::font(FontFace::SemiBold, 16));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Sets the fill and the title colour and leaves any border alone, so a button that already has the
// secondary look keeps its outline.
void DialogCardStyle::applyPrimaryLook(Button* button)
{
    button->setBackgroundColor(UIColor::orNeutral(UIColor::primary()));
    button->setTitleColor(UIColor::orNeutral(UIColor::onPrimary()));
}

// Sets an outline and the title colour without touching the background, so a fill from the primary
// look would stay. Choose one look per button.
void DialogCardStyle::applySecondaryLook(Button* button)
{
    button->setBorder(1, UIColor::orNeutral(UIColor::outlineNonActive()));
    button->setTitleColor(UIColor::orNeutral(UIColor::onSurface()));
}

} // namespace ornivel

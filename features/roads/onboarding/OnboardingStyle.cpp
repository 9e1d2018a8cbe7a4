/*
 * Makes the widgets that the onboarding screens share, each with its colours, font and insets
 * already set. Colours come from the small functions at the top, so a change there reaches every
 * maker that uses them. Callers may restyle what they get, as the table cells do with their fonts
 * and alignment.
 */
#include "features/roads/onboarding/OnboardingStyle.h"

#include "platform/kit/views/Button.h"
#include "platform/kit/base/Color.h"
#include "platform/kit/base/ImageRenderingMode.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/base/Localizable.h"
#include "ui/controls/CloseIconButton.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

namespace ornivel::OnboardingStyle {

namespace {

// Functions rather than constants: the colour is asked for when a widget is made, not once at
// program start.
Color background() { return UIColor::launchBackground(); }
Color card() { return UIColor::launchCard(); }
Color text() { return UIColor::launchText(); }
Color secondaryText() { return UIColor::launchSecondaryText(); }
Color accent() { return UIColor::launchAccent(); }

} // namespace

QWidget* makeBackground(QWidget* parent)
{
    auto* view = new LayerView(parent);
    view->layer().setBackgroundColor(background());
    return view;
}

QWidget* makeCard(QWidget* parent)
{
    auto* view = new LayerView(parent);
    view->layer().setBackgroundColor(card());
    view->layer().setCornerRadius(20);
    return view;
}

Label* makeHeading(const QString& text, QWidget* parent)
{
    auto* label = new Label(text, parent);
    label->setFont(Typography::font(FontFace::Bold, 26));
    // Qualified because the parameter text hides the colour function of the same name; a bare
    // text() would not compile.
    label->setTextColor(OnboardingStyle::text());
    label->setNumberOfLines(0);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

Label* makeBody(const QString& text, QWidget* parent)
{
    auto* label = new Label(text, parent);
    label->setFont(Typography::font(FontFace::Medium, 15));
    label->setTextColor(secondaryText());
    label->setNumberOfLines(0);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

Button* makePrimaryButton(const QString& title, QWidget* parent)
{
    auto* button = new Button(title, parent);
    button->setFont(Typography::font(FontFace::SemiBold, 16));
    button->setTitleColor(QColor(Qt::white));
    button->setBackgroundColor(accent());
    button->setCornerRadius(14);
    button->setContentInsets({20, 14, 20, 14});
    return button;
}

Button* makeCloseButton(QWidget* parent)
{
    auto* button = new CloseIconButton(parent, {.icon = QStringLiteral("cross"), .side = 36});
    button->setTintColor(text());
    // With 6 on each side, a control of side 36 leaves 24 for the cross.
    button->setContentInsets(QMargins(6, 6, 6, 6));
    return button;
}

} // namespace ornivel::OnboardingStyle

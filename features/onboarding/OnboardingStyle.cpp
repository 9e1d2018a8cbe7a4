/*
 * Keeps the palette and the widget factories that the onboarding screens share, so that a colour
 * or font changes in one place. The factories return plain pointers to new widgets: one with a
 * parent is deleted along with it, while one made without a parent has to be handed on by the
 * caller.
 */
#include "features/onboarding/OnboardingStyle.h"

#include "platform/kit/Button.h"
#include "platform/kit/Color.h"
#include "platform/kit/Fonts.h"
#include "platform/kit/Label.h"
#include "platform/kit/LayerView.h"

namespace ornivel::OnboardingStyle {

namespace {

// In these pairs the light appearance comes first and the dark one second. Surfaces go from near
// white to near black and text the other way round, so swapping a single pair would lose the
// contrast.
Color background() { return Color::dynamic(QColor(0xF6, 0xF3, 0xFB), QColor(0x14, 0x12, 0x1A)); }
Color card() { return Color::dynamic(QColor(0xFF, 0xFF, 0xFF), QColor(0x24, 0x21, 0x2C)); }
Color text() { return Color::dynamic(QColor(0x1C, 0x1B, 0x1F), QColor(0xEE, 0xEA, 0xF4)); }
Color secondaryText() { return Color::dynamic(QColor(0x5B, 0x57, 0x66), QColor(0xB9, 0xB4, 0xC4)); }
Color accent() { return QColor(0x7B, 0x4D, 0xFF); }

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
    label->setFont(Fonts::namedOrSystem(QStringLiteral("Gilroy-Bold"), 26));
    // Qualified because the parameter named text hides the colour function of the same name.
    label->setTextColor(OnboardingStyle::text());
    // Zero means no line limit, so long translations wrap instead of being cut off.
    label->setNumberOfLines(0);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

Label* makeBody(const QString& text, QWidget* parent)
{
    auto* label = new Label(text, parent);
    label->setFont(Fonts::namedOrSystem(QStringLiteral("Gilroy-Medium"), 15));
    label->setTextColor(secondaryText());
    label->setNumberOfLines(0);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

Button* makePrimaryButton(const QString& title, QWidget* parent)
{
    auto* button = new Button(title, parent);
    button->setFont(Fonts::namedOrSystem(QStringLiteral("Gilroy-SemiBold"), 16));
    button->setTitleColor(QColor(Qt::white));
    button->setBackgroundColor(accent());
    button->setCornerRadius(14);
    button->setContentInsets({20, 14, 20, 14});
    return button;
}

} // namespace ornivel::OnboardingStyle

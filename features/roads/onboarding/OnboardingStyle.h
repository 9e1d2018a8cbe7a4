#pragma once

#include <QString>

class QWidget;

namespace ornivel {

class Button;
class Label;

// The look shared by the onboarding and what's-new screens: their background, headings, body
// text and buttons, in light and dark.
namespace OnboardingStyle {

// A widget filled with the screen background.
QWidget* makeBackground(QWidget* parent = nullptr);
// A rounded card for content shown over a dimmed screen.
QWidget* makeCard(QWidget* parent);
Label* makeHeading(const QString& text, QWidget* parent);
Label* makeBody(const QString& text, QWidget* parent);
Button* makePrimaryButton(const QString& title, QWidget* parent);
// The app's close control: its cross icon in the text colour, named "Close" for assistive tools.
Button* makeCloseButton(QWidget* parent);

} // namespace OnboardingStyle

} // namespace ornivel

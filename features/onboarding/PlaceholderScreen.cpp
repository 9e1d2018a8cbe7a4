/*
 * Draws a plain screen from two localization keys. The constructor stores both and translates the
 * heading for the title; loadView translates them when it builds the labels.
 */
#include "features/onboarding/PlaceholderScreen.h"

#include "features/onboarding/OnboardingStyle.h"
#include "platform/kit/Label.h"
#include "platform/kit/Localizable.h"

#include <QVBoxLayout>

namespace ornivel {

PlaceholderScreen::PlaceholderScreen(QString nibName, QString headingKey, QString noteKey)
    : ViewController(std::move(nibName)), m_headingKey(std::move(headingKey)), m_noteKey(std::move(noteKey))
{
    // Reads the member, because the parameter of that name has already been moved from.
    setTitle(localized(m_headingKey));
}

void PlaceholderScreen::loadView()
{
    QWidget* root = OnboardingStyle::makeBackground();
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(24, 32, 24, 32);
    column->setSpacing(12);
    Label* heading = OnboardingStyle::makeHeading(localized(m_headingKey), root);
    heading->setObjectName(QStringLiteral("headingLabel"));
    column->addWidget(heading);
    Label* note = OnboardingStyle::makeBody(localized(m_noteKey), root);
    note->setObjectName(QStringLiteral("noteLabel"));
    column->addWidget(note);
    // Keeps the heading and the note at the top.
    column->addStretch(1);
    setView(root);
}

} // namespace ornivel

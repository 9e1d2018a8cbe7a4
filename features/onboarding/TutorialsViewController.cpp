/*
 * Supplies the placeholder screen with its nib name and the Tutorials heading and note keys.
 */
#include "features/onboarding/TutorialsViewController.h"

namespace ornivel {

TutorialsViewController::TutorialsViewController() : PlaceholderScreen(QStringLiteral("TutorialsViewController"), QStringLiteral("Tutorials"), QStringLiteral("Coming soon")) {}

} // namespace ornivel

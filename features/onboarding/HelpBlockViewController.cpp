/*
 * Supplies the placeholder screen with the Help heading and note keys.
 */
#include "features/onboarding/HelpBlockViewController.h"

namespace ornivel {

HelpBlockViewController::HelpBlockViewController() : PlaceholderScreen(QString(), QStringLiteral("Help"), QStringLiteral("Coming soon")) {}

} // namespace ornivel

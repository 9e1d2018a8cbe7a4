/*
 * Supplies the placeholder screen with the Legal heading and note keys.
 */
#include "features/onboarding/LegalBlockViewController.h"

namespace ornivel {

LegalBlockViewController::LegalBlockViewController() : PlaceholderScreen(QString(), QStringLiteral("Legal"), QStringLiteral("Coming soon")) {}

} // namespace ornivel

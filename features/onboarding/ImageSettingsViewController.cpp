/*
 * Supplies the placeholder screen with the Image Settings heading and note keys.
 */
#include "features/onboarding/ImageSettingsViewController.h"

namespace ornivel {

ImageSettingsViewController::ImageSettingsViewController() : PlaceholderScreen(QString(), QStringLiteral("Image Settings"), QStringLiteral("Coming soon")) {}

} // namespace ornivel

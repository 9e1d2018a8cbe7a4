#include "features/onboarding/HelpPlaceholderScreens.h"

#include "features/onboarding/HelpBlockViewController.h"
#include "features/onboarding/ImageSettingsViewController.h"
#include "features/onboarding/LegalBlockViewController.h"
#include "features/onboarding/TutorialsViewController.h"
#include "platform/kit/Storyboard.h"

namespace ornivel {

namespace {

template <typename T>
void add(const char* identifier)
{
    Storyboard::registerFactory(QStringLiteral("Help"), QString::fromLatin1(identifier), [] { return std::make_shared<T>(); });
}

} // namespace

void registerHelpPlaceholderScreens()
{
    add<HelpBlockViewController>("HelpBlockViewController");
    add<LegalBlockViewController>("LegalBlockViewController");
    add<ImageSettingsViewController>("ImageSettingsViewController");
    add<TutorialsViewController>("TutorialsViewController");
}

} // namespace ornivel

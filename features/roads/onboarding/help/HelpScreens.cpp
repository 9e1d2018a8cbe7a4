/*
 * Registers a factory for each sheet under a storyboard name and an identifier, so a sheet can be
 * made from two strings without naming its class.
 */
#include "features/roads/onboarding/help/HelpScreens.h"

#include "features/roads/onboarding/help/FeedbackViewController.h"
#include "features/roads/onboarding/help/HelpBlockViewController.h"
#include "features/roads/onboarding/help/ImageSettingsViewController.h"
#include "features/roads/onboarding/help/LegalBlockViewController.h"
#include "features/roads/onboarding/help/SetImageFormatViewController.h"
#include "features/roads/onboarding/help/pgInfoViewController.h"
#include "platform/kit/controllers/Storyboard.h"

namespace ornivel {

namespace {

// T needs a default constructor. The factory captures nothing and makes a new instance at each
// call, so no state passes from one to the next.
template <typename T>
void add(const char* storyboard, const char* identifier)
{
    Storyboard::registerFactory(QString::fromLatin1(storyboard), QString::fromLatin1(identifier), [] { return std::make_shared<T>(); });
}

} // namespace

void registerHelpScreens()
{
    // The identifiers are plain text: renaming a class leaves its key as it was.
    add<HelpBlockViewController>("Help", "HelpBlockViewController");
    add<LegalBlockViewController>("Help", "LegalBlockViewController");
    add<ImageSettingsViewController>("Help", "ImageSettingsViewController");
    add<SetImageFormatViewController>("Help", "SetImageFormatViewController");
    add<pgInfoViewController>("Main", "pgInfoViewController");
    add<FeedbackViewController>("Feedback", "FeedbackViewController");
}

} // namespace ornivel
